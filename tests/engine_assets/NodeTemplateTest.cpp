/*
 * Checks how a JSON prefab becomes a NodeTemplate and then live nodes. Write stores the text as a
 * built-in resource and loads it back, which is where malformed input is rejected, while
 * Instantiate builds the node tree in the fixture's engine. The Probe component records what it
 * held when Awake ran, which shows that fields are set first and that inactive nodes wait for
 * activation. Other tests separate errors that fail the load from problems that only produce
 * warnings, and load a very deep tree.
 */
#include <gtest/gtest.h>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/assets/NodeTemplate.h"
#include "engine/assets/TemplateFields.h"
#include "engine/ui/Text.h"
#include "support/EngineLogCapture.h"
#include "support/ResourceFolders.h"

namespace coil {
namespace {

// Records the field value it had when Awake ran.
class Probe : public Component {
public:
  int value = 0;
  // Starts at -1 so that an Awake that never ran can be told from one that saw the default value
  // 0.
  int valueAtAwake = -1;
  int awakeCount = 0;
  void Awake() override {
    valueAtAwake = value;
    ++awakeCount;
  }
};

class NodeTemplateTest : public ::testing::Test {
protected:
  // Runs once, before the first test of the suite. Both registrations use the same string, which
  // is the name the prefabs give as "class".
  static void SetUpTestSuite() {
    ComponentRegistry::Instance().Register<Probe>("Test.Probe");
    using Setter = std::function<void(Probe&)>;
    // Works in two stages: the outer function reads the field from the JSON, and the setter it
    // returns is applied to a Probe later. The setter captures the optional by copy because it
    // outlives this call. Without a "value" field the probe gets 0.
    TemplateFields::Instance().RegisterFor<Probe>("Test.Probe", [](TemplateFieldReader& f) -> Setter {
      const auto value = f.Int("value");
      return [=](Probe& probe) { probe.value = value.value_or(0); };
    });
  }

  // The file is written with its extension but loaded by the bare name. A template that can't be
  // read comes back as null.
  std::shared_ptr<NodeTemplate> Write(const std::string& name, const std::string& json) {
    folders.WriteBuiltin(name + ".prefab", json);
    return BuiltinResources::Instance().LoadAs<NodeTemplate>(AssetKind::NodeTemplate, name);
  }

  // Members are destroyed in reverse order, so the engine and its nodes go before the resource
  // folders, and the log capture goes last.
  test::EngineLogCapture log;
  test::ResourceFolders folders;
  Engine engine;
};

TEST_F(NodeTemplateTest, InstancesCarryTheTreeTransformsFlagsAndFieldsBeforeAwake) {
  folders.WriteBuiltinPng("Sprites/body.png", 2, 2);
  auto nodeTemplate = Write("Snake/Body", R"({
    "name": "Body", "position": [1, 2, 0], "euler": [0, 0, 90], "scale": [2, 2, 1],
    "components": [{"class": "Test.Probe", "value": 7}],
    "children": [
      {"name": "node", "components": [
        {"class": "SpriteRenderer", "sprite": "Sprites/body", "color": [1, 0, 0, 0.5], "sortingOrder": 12}]},
      {"name": "hidden", "active": false, "components": [{"class": "Test.Probe", "value": 3}]},
      {"name": "label", "components": [{"class": "UI.Text", "text": "hi", "enabled": false}]}
    ]})");
  ASSERT_NE(nodeTemplate, nullptr);
  // Body and its three children: the root counts as a node too.
  EXPECT_EQ(nodeTemplate->Nodes().size(), 4u);
  EXPECT_TRUE(nodeTemplate->RootHasComponent("Test.Probe"));

  Node* root = nodeTemplate->Instantiate(engine);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Name(), "Body");
  EXPECT_EQ(root->Parent(), nullptr);
  EXPECT_EQ(root->LocalPosition(), Vector3(1, 2, 0));
  // Compared with a tolerance, unlike the position and scale, which must come back exactly.
  EXPECT_NEAR(root->LocalEulerAngles().z, 90.0f, 1e-4);
  EXPECT_EQ(root->LocalScale(), Vector3(2, 2, 1));
  // Awake has already run when Instantiate returns, and it saw 7 rather than the default 0, so the
  // setter came first.
  EXPECT_EQ(root->GetComponent<Probe>()->valueAtAwake, 7);

  auto* renderer = root->Find("node")->GetComponent<SpriteRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->SortingOrder(), 12);
  EXPECT_EQ(renderer->GetColor().a, 0.5f);
  // The renderer holds the very sprite that a direct load by the same name returns.
  EXPECT_EQ(renderer->GetSprite(), BuiltinResources::Instance().Load(AssetKind::Sprite, "Sprites/body"));

  Node* hidden = root->Find("hidden");
  EXPECT_FALSE(hidden->ActiveSelf());
  // The node exists and has its component, but Awake is held back until SetActive(true) below,
  // when it must still see the 3 from the prefab.
  EXPECT_EQ(hidden->GetComponent<Probe>()->awakeCount, 0);
  hidden->SetActive(true);
  EXPECT_EQ(hidden->GetComponent<Probe>()->valueAtAwake, 3);
  EXPECT_FALSE(root->Find("label")->GetComponent<UI::Text>()->Enabled());
  EXPECT_EQ(root->Find("label")->GetComponent<UI::Text>()->GetText(), "hi");

  Node* second = nodeTemplate->Instantiate(engine, root->Find("node"));
  EXPECT_NE(second, root);
  EXPECT_EQ(second->Parent(), root->Find("node"));
  EXPECT_EQ(second->LocalPosition(), Vector3(1, 2, 0)) << "local values are kept under a parent";
}

TEST_F(NodeTemplateTest, AnInactiveRootAwakesWhenActivated) {
  auto nodeTemplate = Write("Inactive", R"({"active": false, "components": [{"class": "Test.Probe", "value": 5}]})");
  ASSERT_NE(nodeTemplate, nullptr);
  Node* root = nodeTemplate->Instantiate(engine);
  EXPECT_EQ(root->Name(), "Inactive") << "the root is named after the template by default";
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_EQ(root->GetComponent<Probe>()->awakeCount, 0);
  root->SetActive(true);
  EXPECT_EQ(root->GetComponent<Probe>()->valueAtAwake, 5);
}

TEST_F(NodeTemplateTest, MalformedTemplatesFailWithAMessage) {
  struct Case {
    const char* json;
    const char* message;
  };
  // None of these prefabs names its root, so the messages call it "Bad" after the template. Deeper
  // nodes are given by path, as in "Bad/a"; a child without a name can only be given by its index.
  const Case cases[] = {
      {R"({"components": [)", "invalid JSON at offset"},
      {R"([1, 2])", "a node template is a JSON object"},
      {R"({"components": [{"class": "No.Such"}]})",
       "the node \"Bad\" has a component of the unknown class \"No.Such\""},
      {R"({"components": [{"class": "SpriteRenderer", "sortingOrder": "high"}]})",
       "the node \"Bad\": the field \"sortingOrder\" of SpriteRenderer is a whole number"},
      {R"({"children": [{"active": true}]})", "child 0 of the node \"Bad\" has no \"name\""},
      {R"({"children": [{"name": "a", "position": [1]}]})",
       "\"position\" of the node \"Bad/a\" is [x, y] or [x, y, z]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Each row reuses the name "Bad", so the resources are cleared first and the load has to read
    // the new file.
    BuiltinResources::Instance().Clear();
    EXPECT_EQ(Write("Bad", c.json), nullptr);
    // Stops the test before back() is called on an empty list.
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_NE(log.Errors().back().find(c.message), std::string::npos) << log.Errors().back();
  }
}

TEST_F(NodeTemplateTest, UnknownFieldsAndMissingReferencesOnlyWarn) {
  std::vector<std::string> warnings;
  // The callback holds a reference to the local vector, so it must be unsubscribed before the test
  // ends. Doing that right after the load also limits the count to warnings from reading the
  // template.
  const auto id = EngineLog::Subscribe([&](const std::string& message, const std::string&, LogType type) {
    if (type == LogType::Warning) warnings.push_back(message);
  });
  auto nodeTemplate = Write(
      "Lenient", R"({"components": [{"class": "SpriteRenderer", "sprite": "Sprites/missing", "colour": [1, 1, 1]}]})");
  EngineLog::Unsubscribe(id);
  ASSERT_NE(nodeTemplate, nullptr);
  // Exactly two, one for the missing sprite and one for the misspelt field, in that order. The
  // assertion also guards the two indexed reads below.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("SpriteRenderer.sprite refers to the Sprite \"Sprites/missing\""), std::string::npos);
  EXPECT_NE(warnings[1].find("has no field \"colour\""), std::string::npos);
  EXPECT_EQ(nodeTemplate->Instantiate(engine)->GetComponent<SpriteRenderer>()->GetSprite(), nullptr);
}

TEST_F(NodeTemplateTest, DeepTemplatesAreReadWithoutRecursion) {
  std::string json;
  const int depth = 2000;
  // Opens 2000 nodes, each the only child of the one before; the later loop closes them again
  // around the leaf.
  for (int i = 0; i < depth; ++i) json += R"({"name": "n", "children": [)";
  json += R"({"name": "leaf"})";
  for (int i = 0; i < depth; ++i) json += "]}";
  auto nodeTemplate = Write("Deep", json);
  ASSERT_NE(nodeTemplate, nullptr);
  // 2000 nested nodes and the leaf make 2001. The leaf is last because the list holds parents
  // before their children.
  EXPECT_EQ(nodeTemplate->Nodes().size(), static_cast<std::size_t>(depth + 1));
  EXPECT_EQ(nodeTemplate->Nodes().back().name, "leaf");
}

}  // namespace
}  // namespace coil

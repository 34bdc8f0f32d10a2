/*
 * Registers three asset kinds for scripts: Shader, found or declared by name, and the textures
 * RenderTexture and CameraTexture, which scripts can construct. The constructors take optional
 * arguments, fill in the missing ones and return shared pointers. The rest forwards to the C++
 * classes, which hold the state.
 */
#include <memory>
#include <optional>
#include <string>

#include "bind/Bind.h"
#include "engine/CameraTexture.h"
#include "engine/RenderTexture.h"
#include "engine/Shader.h"
#include "engine/lua/EngineBindings.h"

namespace coil::Lua {

void BindTextureKinds(Script::Binder& b) {
  // Find only looks a name up, while Declare adds it. isSupported ignores its shader and returns a
  // constant, so a script's fallback branch for an unsupported shader does not run.
  b.Class<Shader>("Shader", "A shader a material names, known by its name.")
      .Base<Asset>()
      .Static(
          "Find", [](const std::string& name) { return Shader::Find(name); },
          "The shader of that name (built in, named by a loaded material, or declared), or nil.",
          Script::Params{"name"})
      .Static(
          "Declare", [](const std::string& name) { return Shader::Declare(name); },
          "Makes a shader name known and answers its shader; nil for \"\".", Script::Params{"name"})
      .Property("isSupported", [](const Shader&) { return true; }, "Always true: the back end draws every shader.");
  // A size change needs the order Release, SetSize, Create, because SetSize is refused while the
  // texture is created; scripts should test its result.
  b.Class<RenderTexture>("RenderTexture", "A texture that a back end draws into.")
      .Base<Texture>()
      .Constructor(
          [](int width, int height, std::optional<int> depth) {
            // With the depth left out, a 256 by 128 texture is made with depth 0; a given 16 is
            // passed on as it is, without a check here.
            return std::make_shared<RenderTexture>(width, height, depth.value_or(0));
          },
          "A texture of width x height pixels with a depth buffer of 0, 16 or 24 bits (default 0).",
          Script::Params{"width", "height", "depth"})
      .Property("depth", &RenderTexture::Depth, "Depth-buffer bits.")
      .Method("Create", &RenderTexture::Create, "Clears it and makes it ready to draw into.")
      .Method("Release", &RenderTexture::Release, "Marks it released; it may be resized then.")
      .Method("IsCreated", &RenderTexture::IsCreated, "Whether it is created.")
      .Method("SetSize", &RenderTexture::SetSize, "A new size, pixels cleared; refused (false) while created.",
              Script::Params{"width", "height"});

  // didUpdateThisFrame is bound to TakeUpdate and answers for the time since the last read, so
  // reading it can change the next answer. Read it once and keep the result.
  b.Class<CameraTexture>("CameraTexture", "A texture fed by a device camera; the desktop's is a still image.")
      .Base<Texture>()
      .Constructor(
          [](std::optional<std::string> deviceName) {
            // A missing name becomes a default-constructed string, so the constructor gets a
            // string either way.
            return std::make_shared<CameraTexture>(deviceName.value_or(std::string()));
          },
          "A texture for the named device (default: the first).", Script::Params{"deviceName"})
      .StaticProperty("devices", &CameraTexture::Devices, "The names of the camera devices there are.")
      .Static("SetStillImage", &CameraTexture::SetStillImage,
              "The desktop's camera: a texture whose pixels playing copies; nil removes the device.",
              Script::Params{"image"})
      .Property(
          "deviceName", &CameraTexture::DeviceName, [](CameraTexture& t, std::string name) { t.SetDeviceName(name); },
          "The device it plays from at the next Play; \"\" the first.")
      .Property("isPlaying", &CameraTexture::IsPlaying, "Whether it is playing.")
      .Property("didUpdateThisFrame", &CameraTexture::TakeUpdate, "Whether new pixels came since it was last asked.")
      .Method("Play", &CameraTexture::Play, "Starts copying from the device; false when there is none.")
      .Method("Pause", &CameraTexture::Pause, "Stops copying, keeping the pixels.")
      .Method("Stop", &CameraTexture::Stop, "Stops copying.");
}

}  // namespace coil::Lua

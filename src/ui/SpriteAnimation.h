#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Sprite.h"

namespace coil {

namespace UI {
class Image;
}

// Plays a list of sprites on the image of its node at frameRate sprites a
// second (registered as "SpriteAnimation"), forwards or backwards, once or
// looping. It changes sprite at most once per rendered frame, and only after
// strictly more than one interval has gathered; the surplus is dropped.
// Main thread only.
class SpriteAnimation : public Component {
public:
  static constexpr const char* kClassName = "SpriteAnimation";

  float frameRate = 15.0f;
  bool isLoop = false;
  // Resize the image to each sprite's natural size.
  bool isSnap = false;

  void Init(std::vector<std::shared_ptr<Sprite>> sprites);
  void SetSprite(int index);
  void Play();
  void PlayReverse();
  void Pause() { m_isPlaying = false; }
  void Resume() {
    if (!m_isPlaying) m_isPlaying = true;
  }
  void Stop();

  bool isPlaying() const { return m_isPlaying; }
  // Playing only with a non-empty sprite list.
  void setIsPlaying(bool playing);
  int CurrentIndex() const { return m_curIndex; }
  bool IsForward() const { return m_isFoward; }
  const std::vector<std::shared_ptr<Sprite>>& Sprites() const { return m_spriteCntr; }

  void Awake() override;
  void Update() override;

private:
  void Start(bool forward);
  UI::Image* Image();

  bool m_isPlaying = false;
  bool m_isFoward = true;
  int m_curIndex = 0;
  int m_frameCount = 0;
  float m_delta = 0.0f;
  float m_interval = 0.0f;
  Handle<Component> m_Image;
  std::vector<std::shared_ptr<Sprite>> m_spriteCntr;
};

}  // namespace coil

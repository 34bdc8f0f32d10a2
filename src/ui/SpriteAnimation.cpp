/*
 * Steps an index through a sprite list and puts the matching sprite on the image. Init supplies
 * the list, Play and PlayReverse set the direction and show the current sprite at once, and Update
 * advances it as frame time gathers in m_delta. Pausing keeps the index, while Stop returns to the
 * first sprite.
 */
#include "ui/SpriteAnimation.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"

namespace coil {

void SpriteAnimation::Awake() { m_Image = GetComponent<UI::Image>(); }

UI::Image* SpriteAnimation::Image() { return static_cast<UI::Image*>(m_Image.Get()); }

void SpriteAnimation::Init(std::vector<std::shared_ptr<Sprite>> sprites) {
  m_spriteCntr = std::move(sprites);
  m_Image = GetComponent<UI::Image>();
  m_curIndex = 0;
}

void SpriteAnimation::SetSprite(int index) {
  UI::Image* image = Image();
  if (image == nullptr || index < 0 || index >= static_cast<int>(m_spriteCntr.size())) return;
  image->SetSprite(m_spriteCntr[static_cast<std::size_t>(index)]);
  if (isSnap) image->SetNativeSize();
}

void SpriteAnimation::setIsPlaying(bool playing) {
  if (m_spriteCntr.empty()) {
    m_isPlaying = false;
    return;
  }
  // Frame count and interval are fixed here, so a new frameRate takes effect at the next call. At
  // 15 the interval is about 0.067 seconds.
  m_frameCount = static_cast<int>(m_spriteCntr.size());
  m_interval = 1.0f / frameRate;
  m_isPlaying = playing;
}

void SpriteAnimation::Start(bool forward) {
  setIsPlaying(true);
  if (!m_isPlaying) return;
  m_isFoward = forward;
  // After running off an end the index lies one step outside the list: play
  // on from the sprite last shown.
  m_curIndex = std::clamp(m_curIndex, 0, m_frameCount - 1);
  SetSprite(m_curIndex);
}

void SpriteAnimation::Play() { Start(true); }
void SpriteAnimation::PlayReverse() { Start(false); }

void SpriteAnimation::Stop() {
  m_curIndex = 0;
  SetSprite(0);
  m_isPlaying = false;
}

void SpriteAnimation::Update() {
  if (!m_isPlaying) return;
  m_delta += GetEngine().DeltaTime();
  if (m_delta <= m_interval) return;
  m_delta = 0.0f;
  const int index = m_curIndex + (m_isFoward ? 1 : -1);
  m_curIndex = index;
  if (index >= m_frameCount) {
    if (isLoop) {
      // With 5 sprites, forward play goes from 4 to 0, and reverse play from 0 to 4.
      m_curIndex = 0;
      SetSprite(0);
    } else {
      // The last sprite stays visible while the index rests at m_frameCount, one past the list.
      m_isPlaying = false;
    }
  } else if (index < 0) {
    if (isLoop) {
      m_curIndex = m_frameCount - 1;
      SetSprite(m_curIndex);
    } else {
      m_isPlaying = false;
    }
  } else {
    SetSprite(index);
  }
}

}  // namespace coil

#pragma once

namespace coil::test {

// Gives a static setting a value while it lives and restores the old one
// after: ScopedSetting limit(&ZipUtility::MaxUnzipSize, &ZipUtility::SetMaxUnzipSize, 1024).
template <typename T>
class ScopedSetting {
public:
  ScopedSetting(T (*get)(), void (*set)(T), T value) : m_set(set), m_saved(get()) { m_set(value); }
  ~ScopedSetting() { m_set(m_saved); }
  ScopedSetting(const ScopedSetting&) = delete;
  ScopedSetting& operator=(const ScopedSetting&) = delete;

private:
  void (*m_set)(T);
  T m_saved;
};

}  // namespace coil::test

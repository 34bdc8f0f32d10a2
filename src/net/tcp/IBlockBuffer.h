#pragma once

#include <memory>
#include <vector>

namespace coil::Zephcore {

// A growable array with a read and a write position (see BlockBuffer).
template <class T>
class IBlockBuffer {
public:
  virtual ~IBlockBuffer() = default;

  virtual const std::shared_ptr<std::vector<T>>& Buffer() const = 0;
  virtual int Size() const = 0;
  virtual int WritePosition() const = 0;
  virtual void MoveWritePosition(int length) = 0;
  virtual std::vector<T> Read(int length) = 0;
  virtual void Write(const std::vector<T>& sourceArray, int sourceIndex, int length) = 0;
  virtual void ResetIndex() = 0;
  virtual void Dispose() = 0;
};

}  // namespace coil::Zephcore

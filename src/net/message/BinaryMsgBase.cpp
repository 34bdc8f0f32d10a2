/*
 * Sends the composed bytes and then empties the stream, even when no current channel took them.
 */
#include "net/message/BinaryMsgBase.h"

#include "net/message/ChannelManager.h"

namespace coil::Zephly::Message {

void BinaryMsgBase::Flush() {
  ChannelManager::Send(_ms.ToArray());
  _ms.Clear();
}

}  // namespace coil::Zephly::Message

#pragma once

namespace coil::Snake {

// What the collision scan reads of every other snake it meets: its status,
// size and group. Each SnakeCS keeps its own in one of these, which its
// fields status, size and groupID refer to, so that a scan finds them in a
// few dense lines instead of in the snakes' components. Records live in
// blocks that never move; a record given back is reused by the next snake.
// Main thread only.
struct SnakeTraits {
  int status = 1;
  float size = 1.0f;
  int groupID = 1;

  // A record with the initial values.
  static SnakeTraits& Take();
  static void Give(SnakeTraits& traits);
};

}  // namespace coil::Snake

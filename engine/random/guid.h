// Random GUIDs (RFC 4122 version 4) in their usual text form: 32 lower-case hexadecimal digits in groups
// of 8-4-4-4-12. They come from the system's entropy source, not from the game's generator: the game
// reseeds that one with fixed numbers, and ids made after such a reseed would repeat between installs.
#pragma once

#include <string>

namespace engine {

std::string NewGuid();
// Makes the GUIDs of the current context a fixed sequence drawn from `seed`, apart from the game's
// generator: tests take fixed ids (the test world seeds them).
void SeedGuids(int seed);

}  // namespace engine

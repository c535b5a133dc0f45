#pragma once
// How the process's heap behaves (glibc's allocator; elsewhere these do nothing). The game
// keeps little, but makes pictures of a megabyte or more now and then, some of them on
// several threads at once.

namespace gf::heap {

// Called once, first thing in main(): every thread allocates from one arena (the threads that
// make a scene's pictures live for a moment; each arena of their own kept what they had held),
// and blocks from kLargeBlock bytes up get pages of their own, given back as they are freed
// (glibc's own threshold climbs to the largest block ever freed, up to 32 MiB, so the pictures
// of one scene stayed as the heap's holes in the next).
inline constexpr int kLargeBlock = 64 * 1024;
void tune();

// Hands the whole free pages inside the heap back to the system: after many pictures went.
void giveBack();

}  // namespace gf::heap

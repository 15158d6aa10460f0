// Memory for the chunks of ChunkedList: small ones from the heap, large ones kept for reuse.
#pragma once

#include <cstddef>

namespace kelvo {

// Chunks of at least this many bytes are kept when released, so that the next list of the same
// size (the next export read) writes into pages already mapped instead of fresh ones the system
// must fault in and clear one by one.
inline constexpr std::size_t kKeptChunkMinBytes = std::size_t{256} << 10;
// The most kept memory held while no list uses it: about the entity list of 700,000 entities.
inline constexpr std::size_t kKeptChunkMaxTotalBytes = std::size_t{64} << 20;

// Storage for `bytes` bytes, aligned for any object. Raises std::bad_alloc.
void* AcquireChunk(std::size_t bytes);
// Gives back storage from AcquireChunk with the same `bytes`.
void ReleaseChunk(void* chunk, std::size_t bytes) noexcept;

// Bytes of released chunks kept for reuse right now.
std::size_t KeptChunkBytes();

}  // namespace kelvo

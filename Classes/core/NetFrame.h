#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The byte layout of the game's HTTP bodies, all integers little-endian.
// A request is its total length (these 8 header bytes included) and its
// command id, 32 bits each, then the message. A reply is an opaque 32-bit
// word, a signed 16-bit command id and a signed 16-bit payload length that
// counts the payload only, then the payload. The client packs requests and
// unpacks replies; the local game server does the reverse. Stateless; any
// thread.
class NetFrame
{
public:
	static constexpr size_t HeaderSize = 8;
	// The most payload a reply can state in its signed 16-bit length, so no
	// reply the game sends is longer than MaxReplySize.
	static constexpr size_t MaxReplyPayload = 32767;
	static constexpr size_t MaxReplySize = HeaderSize + MaxReplyPayload;

	// One reply as it came off the wire.
	struct Reply
	{
		int32_t word = 0;
		int16_t cmd = 0;
		// The length the header states; zero or less means no payload.
		int16_t len = 0;
		std::string payload;
	};

	// The request body for `payload` sent under `cmd`.
	static std::string Pack(int32_t cmd, const std::string &payload);

	// Reads a reply body without ever reading past `size`: a body shorter
	// than its header, or one whose stated length runs past its end, gives
	// nothing (a cut-off reply is never handed on as if it were whole).
	static std::optional<Reply> Unpack(const char *data, size_t size);

	// One request as it came off the wire.
	struct Request
	{
		// The total length the header states; not checked against the body.
		int32_t statedLength = 0;
		int32_t cmd = 0;
		// Everything after the header.
		std::string payload;
	};

	// The reply body for `payload` (at most MaxReplyPayload bytes) under `cmd`.
	static std::string PackReply(int16_t cmd, const std::string &payload, uint32_t word = 0);
	// Reads a request body; nothing when it is shorter than its header.
	static std::optional<Request> UnpackRequest(const char *data, size_t size);
};

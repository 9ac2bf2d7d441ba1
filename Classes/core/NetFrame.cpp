/*
 * Builds and reads the 8-byte headers of requests and replies byte by byte, so the result does not
 * depend on the machine's byte order. Both packers share Framed and differ in what they put in the
 * two header words.
 */
#include "Classes/core/NetFrame.h"

namespace {

void PutUint32(std::string &out, size_t at, uint32_t value)
{
	for(int i = 0; i < 4; ++i)
		out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The 8-byte header of two 32-bit words, then the payload.
std::string Framed(uint32_t first, uint32_t second, const std::string &payload)
{
	std::string frame(NetFrame::HeaderSize + payload.size(), '\0');
	PutUint32(frame, 0, first);
	PutUint32(frame, 4, second);
	frame.replace(NetFrame::HeaderSize, payload.size(), payload);
	return frame;
}

uint32_t GetUint(const char *data, int width)
{
	uint32_t value = 0;
	// Going through unsigned char stops a byte such as 0xFF from sign-extending over the higher
	// bytes.
	for(int i = 0; i < width; ++i)
		value |= static_cast<uint32_t>(static_cast<unsigned char>(data[i])) << (8 * i);
	return value;
}

} // namespace

std::string NetFrame::Pack(int32_t cmd, const std::string &payload)
{
	// A 5-byte payload states 13, written as 0D 00 00 00.
	return Framed(static_cast<uint32_t>(HeaderSize + payload.size()), static_cast<uint32_t>(cmd), payload);
}

std::optional<NetFrame::Reply> NetFrame::Unpack(const char *data, size_t size)
{
	if(!data || size < HeaderSize)
		return std::nullopt;

	Reply reply;
	reply.word = static_cast<int32_t>(GetUint(data, 4));
	reply.cmd = static_cast<int16_t>(GetUint(data + 4, 2));
	reply.len = static_cast<int16_t>(GetUint(data + 6, 2));
	// A stated length of 0xFFFF reads as -1, so the reply is accepted with an empty payload.
	if(reply.len > 0)
	{
		size_t len = static_cast<size_t>(reply.len);
		// Subtracting is safe from wrapping because size was checked against the header above.
		// Bytes beyond the stated length are ignored.
		if(len > size - HeaderSize)
			return std::nullopt;
		reply.payload.assign(data + HeaderSize, len);
	}
	return reply;
}

std::string NetFrame::PackReply(int16_t cmd, const std::string &payload, uint32_t word)
{
	// The command in the low half of the second word, the length in the high.
	const uint32_t second = static_cast<uint16_t>(cmd) | static_cast<uint32_t>(static_cast<uint16_t>(payload.size())) << 16;
	// Command 5 with 3 payload bytes makes second 0x00030005, sent as 05 00 03 00, which Unpack
	// reads as two 16-bit fields.
	return Framed(word, second, payload);
}

std::optional<NetFrame::Request> NetFrame::UnpackRequest(const char *data, size_t size)
{
	if(!data || size < HeaderSize)
		return std::nullopt;
	Request request;
	request.statedLength = static_cast<int32_t>(GetUint(data, 4));
	request.cmd = static_cast<int32_t>(GetUint(data + 4, 4));
	request.payload.assign(data + HeaderSize, size - HeaderSize);
	return request;
}

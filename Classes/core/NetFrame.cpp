#include "Classes/core/NetFrame.h"

namespace {

void PutInt32(std::string &out, size_t at, uint32_t value)
{
	for(int i = 0; i < 4; ++i)
		out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

uint32_t GetUint(const char *data, int width)
{
	uint32_t value = 0;
	for(int i = 0; i < width; ++i)
		value |= static_cast<uint32_t>(static_cast<unsigned char>(data[i])) << (8 * i);
	return value;
}

} // namespace

std::string NetFrame::Pack(int32_t cmd, const std::string &payload)
{
	std::string frame(HeaderSize + payload.size(), '\0');
	PutInt32(frame, 0, static_cast<uint32_t>(frame.size()));
	PutInt32(frame, 4, static_cast<uint32_t>(cmd));
	frame.replace(HeaderSize, payload.size(), payload);
	return frame;
}

std::optional<NetFrame::Reply> NetFrame::Unpack(const char *data, size_t size)
{
	if(!data || size < HeaderSize)
		return std::nullopt;

	Reply reply;
	reply.word = static_cast<int32_t>(GetUint(data, 4));
	reply.cmd = static_cast<int16_t>(GetUint(data + 4, 2));
	reply.len = static_cast<int16_t>(GetUint(data + 6, 2));
	if(reply.len > 0)
	{
		size_t len = static_cast<size_t>(reply.len);
		if(len > size - HeaderSize)
			return std::nullopt;
		reply.payload.assign(data + HeaderSize, len);
	}
	return reply;
}

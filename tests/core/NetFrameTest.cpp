/*
 * Checks the byte layout of requests and replies, and that each side's unpacking reads what the
 * other side's packing wrote. Both headers take eight bytes, but a request's length counts its
 * header while a reply's counts the payload alone. Expected frames are spelled out byte by byte
 * through Bytes and ReplyHeader rather than built with the functions under test. The refused
 * bodies go through HeapCopy, so that a length check done too late shows up as a bad read.
 */
#include "Classes/core/NetFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

std::string Bytes(std::initializer_list<int> values)
{
	std::string out;
	for(int v : values)
		out.push_back(static_cast<char>(v));
	return out;
}

// A reply header: word, command and stated length, little-endian.
std::string ReplyHeader(uint32_t word, int16_t cmd, int16_t len)
{
	std::string out;
	for(int i = 0; i < 4; ++i)
		out.push_back(static_cast<char>((word >> (8 * i)) & 0xFF));
	// The cast to uint16_t comes before the shift, so a negative value gives its two's complement
	// bytes: -2 becomes FE FF.
	for(int16_t v : {cmd, len})
		for(int i = 0; i < 2; ++i)
			out.push_back(static_cast<char>((static_cast<uint16_t>(v) >> (8 * i)) & 0xFF));
	return out;
}

// A copy on the heap of exactly the body's size, so a read past it is
// caught; null for an empty body.
std::unique_ptr<char[]> HeapCopy(const std::string &body)
{
	if(body.empty())
		return nullptr;
	auto heap = std::make_unique<char[]>(body.size());
	std::copy(body.begin(), body.end(), heap.get());
	return heap;
}

} // namespace

TEST(NetFrame, RequestCountsItsHeaderInItsLength)
{
	const std::string message = Bytes({0x08, 0x01, 0x10, 0x00, 0x18, 0x02});
	const std::string frame = NetFrame::Pack(3012, message);
	// Six message bytes and the eight of the header make 14. 3012 is 0x0BC4, so its low byte C4
	// goes first.
	EXPECT_EQ(frame, Bytes({14, 0, 0, 0, 0xC4, 0x0B, 0, 0}) + message);

	const std::string empty = NetFrame::Pack(1015, "");
	EXPECT_EQ(empty, Bytes({8, 0, 0, 0, 0xF7, 0x03, 0, 0}));
}

TEST(NetFrame, ReplyFieldsAreReadLittleEndianAndSigned)
{
	const std::string body = ReplyHeader(0xA1B2C3D4u, 1010, 2) + Bytes({0x08, 0x05});
	auto reply = NetFrame::Unpack(body.data(), body.size());
	ASSERT_TRUE(reply);
	// The word's top bit is set, so it reads back as a negative int32_t with the same bits.
	EXPECT_EQ(reply->word, static_cast<int32_t>(0xA1B2C3D4u));
	EXPECT_EQ(reply->cmd, 1010);
	EXPECT_EQ(reply->len, 2);
	EXPECT_EQ(reply->payload, Bytes({0x08, 0x05}));

	const std::string negative = ReplyHeader(0, -2, 0);
	reply = NetFrame::Unpack(negative.data(), negative.size());
	ASSERT_TRUE(reply);
	EXPECT_EQ(reply->cmd, -2);
}

struct UnpackCase
{
	std::string body;
	bool accepted;
	std::string payload;
	const char *why;
};

TEST(NetFrame, UnpackReadsOnlyTheBytesItReceived)
{
	const std::string zeros = Bytes({0x08, 0x00, 0x10, 0x00, 0x1A, 0x01, 0x00});
	const UnpackCase cases[] = {
		{"", false, "", "an empty body has no header"},
		{ReplyHeader(0, 1009, 0).substr(0, 7), false, "", "seven bytes are one short of a header"},
		{ReplyHeader(0, 1009, 0), true, "", "a zero length carries no payload"},
		{ReplyHeader(0, 1009, -5) + "abc", true, "", "a negative length carries no payload"},
		{ReplyHeader(0, 1009, 4) + "abc", false, "", "a length one past the end is refused"},
		{ReplyHeader(0, 1009, 32767), false, "", "the largest length with nothing behind it"},
		{ReplyHeader(0, 1009, 3) + "abcdef", true, "abc", "bytes beyond the stated length are left"},
		{ReplyHeader(0, 1009, 7) + zeros, true, zeros, "zero bytes inside the payload stay"},
	};
	for(const UnpackCase &c : cases)
	{
		SCOPED_TRACE(c.why);
		auto heap = HeapCopy(c.body);
		// For the empty body the pointer is null and the size 0, so the size has to be checked
		// before the header is read.
		auto reply = NetFrame::Unpack(heap.get(), c.body.size());
		ASSERT_EQ(reply.has_value(), c.accepted);
		if(reply)
		{
			EXPECT_EQ(reply->payload, c.payload);
		}
	}
}

// The server's halves: what the local game server writes, the client reads
// back exactly, and the other way round.
TEST(NetFrame, ServerSideFramesMeetTheClientsOwn)
{
	const std::string payload = Bytes({0x08, 0x00, 0x12, 0x02, 'h', 'i'});
	const std::string reply = NetFrame::PackReply(1010, payload, 0xA1B2C3D4u);
	// The length here is 6, the payload alone; the same payload in a request would state 14.
	EXPECT_EQ(reply, ReplyHeader(0xA1B2C3D4u, 1010, 6) + payload);
	auto read = NetFrame::Unpack(reply.data(), reply.size());
	ASSERT_TRUE(read);
	EXPECT_EQ(read->cmd, 1010);
	EXPECT_EQ(read->payload, payload);

	struct Case
	{
		std::string body;
		bool accepted;
		int32_t cmd;
		std::string payload;
		const char *why;
	};
	const Case cases[] = {
		{NetFrame::Pack(3012, payload), true, 3012, payload, "a request as the client packs it"},
		{NetFrame::Pack(1015, ""), true, 1015, "", "a request without a message"},
		{NetFrame::Pack(1006, "").substr(0, 7), false, 0, "", "seven bytes are one short of a header"},
		{"", false, 0, "", "an empty body"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		auto heap = HeapCopy(c.body);
		auto request = NetFrame::UnpackRequest(heap.get(), c.body.size());
		ASSERT_EQ(request.has_value(), c.accepted);
		if(!request)
			continue;
		EXPECT_EQ(request->cmd, c.cmd);
		// Holds for the accepted rows because Pack counts the header: 14 for the first, 8 for the
		// one without a message.
		EXPECT_EQ(request->statedLength, static_cast<int32_t>(c.body.size()));
		EXPECT_EQ(request->payload, c.payload);
	}
}

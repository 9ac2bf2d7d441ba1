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
	for(int16_t v : {cmd, len})
		for(int i = 0; i < 2; ++i)
			out.push_back(static_cast<char>((static_cast<uint16_t>(v) >> (8 * i)) & 0xFF));
	return out;
}

} // namespace

TEST(NetFrame, RequestCountsItsHeaderInItsLength)
{
	const std::string message = Bytes({0x08, 0x01, 0x10, 0x00, 0x18, 0x02});
	const std::string frame = NetFrame::Pack(3012, message);
	EXPECT_EQ(frame, Bytes({14, 0, 0, 0, 0xC4, 0x0B, 0, 0}) + message);

	const std::string empty = NetFrame::Pack(1015, "");
	EXPECT_EQ(empty, Bytes({8, 0, 0, 0, 0xF7, 0x03, 0, 0}));
}

TEST(NetFrame, ReplyFieldsAreReadLittleEndianAndSigned)
{
	const std::string body = ReplyHeader(0xA1B2C3D4u, 1010, 2) + Bytes({0x08, 0x05});
	auto reply = NetFrame::Unpack(body.data(), body.size());
	ASSERT_TRUE(reply);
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
		// A copy on the heap of exactly the body's size, so a read past it is caught.
		auto heap = std::make_unique<char[]>(c.body.size());
		std::copy(c.body.begin(), c.body.end(), heap.get());
		auto reply = NetFrame::Unpack(c.body.empty() ? nullptr : heap.get(), c.body.size());
		ASSERT_EQ(reply.has_value(), c.accepted);
		if(reply)
		{
			EXPECT_EQ(reply->payload, c.payload);
		}
	}
}

/*
 * Feeds hand-framed reply bodies to NetManager without any network and watches which registered
 * rows are called and with what. Deliver does the two steps of a finished exchange: unPackMsg
 * checks the frame and stores the reply's command, word and payload, then processMsg parses the
 * payload and calls the row of that command. NetManager is a shared instance, so CoreState is
 * reset before and after each test. What goes wrong is judged by the log as well, since a refused
 * reply calls nothing.
 */
#include "Classes/core/NetManager.h"

#include "Classes/core/CoreState.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

#include "Cmd.CS.pb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A reply body as the server frames it: opaque word, command, payload length.
std::vector<char> ReplyBody(int16_t cmd, const std::string &payload, int16_t statedLen)
{
	// Four different bytes, so the word's byte order can be checked: read little-endian they are
	// 0x44332211.
	std::vector<char> body = {'\x11', '\x22', '\x33', '\x44'};
	for(int16_t v : {cmd, statedLen})
	{
		// Going through uint16_t keeps the sign out of the shift, so a negative command or length
		// is framed as its two's complement bytes.
		body.push_back(static_cast<char>(static_cast<uint16_t>(v) & 0xFF));
		body.push_back(static_cast<char>(static_cast<uint16_t>(v) >> 8));
	}
	body.insert(body.end(), payload.begin(), payload.end());
	return body;
}

std::vector<char> ReplyBody(int16_t cmd, const google::protobuf::Message &msg)
{
	// The partial form does not insist on required fields, which lets a test send a message that
	// lacks one.
	std::string bytes = msg.SerializePartialAsString();
	return ReplyBody(cmd, bytes, static_cast<int16_t>(bytes.size()));
}

class NetManagerTest : public ::testing::Test
{
protected:
	void SetUp() override { CoreState::Reset(); }
	void TearDown() override
	{
		CoreState::Reset();
		// A reply that does not parse builds the message box, whose parts
		// wait in the pool.
		eng::AutoreleasePool::getInstance().drainAll();
	}

	// Unframes and dispatches one reply the way a completed exchange does.
	void Deliver(const std::vector<char> &body)
	{
		NetManager *net = NetManager::GetInstance();
		// processMsg runs only on a reply just accepted. After a refusal the manager still holds
		// the reply before it, which would otherwise be dispatched a second time.
		if(net->unPackMsg(&body))
			net->processMsg();
	}

	eng::LogCapture log;
};

} // namespace

TEST_F(NetManagerTest, RowsMustMatchTheBodyOfTheirCommand)
{
	NetManager *net = NetManager::GetInstance();
	auto ignore = [](const Common::MsgUserCreateRsp &) {};

	EXPECT_TRUE(net->On<Common::MsgUserCreateRsp>(Common::MSG_USER_CREATE_RSP, ignore));
	EXPECT_FALSE(net->On<Common::MsgUserCreateRsp>(Common::MSG_USER_CREATE_RSP, ignore)) << "one row per command";
	// The body type is checked against the command when the row is registered, so a mismatch is
	// refused here and not at the first reply.
	EXPECT_FALSE(net->On<Common::MsgUserCreateRsp>(Common::MSG_USER_RAND_NAME_RSP, ignore)) << "not its body";
	EXPECT_FALSE(net->On<Common::MsgUserCreateRsp>(Common::MSG_PING, ignore)) << "a command without a body";
	EXPECT_TRUE(log.contains("reply 1016 does not carry Common.MsgUserCreateRsp"));
	EXPECT_TRUE(net->HasRow(Common::MSG_USER_CREATE_RSP));
	EXPECT_FALSE(net->HasRow(Common::MSG_USER_RAND_NAME_RSP));
}

TEST_F(NetManagerTest, PayloadWithZeroBytesReachesItsRowWhole)
{
	Common::MsgUserCreateRsp sent;
	// Fields set to 0 are still written, since they carry presence. That puts zero bytes in the
	// payload, where handling it as a C string would cut it short.
	sent.set_uin(0);
	sent.set_res(0);
	sent.set_roleid(70001);
	std::vector<Common::MsgUserCreateRsp> got;
	NetManager::GetInstance()->On<Common::MsgUserCreateRsp>(Common::MSG_USER_CREATE_RSP,
		[&](const Common::MsgUserCreateRsp &msg) { got.push_back(msg); });

	const std::vector<char> body = ReplyBody(Common::MSG_USER_CREATE_RSP, sent);
	// The search starts after the eight header bytes, which hold zeros of their own.
	ASSERT_NE(std::find(body.begin() + 8, body.end(), '\0'), body.end()) << "the payload must hold zero bytes";
	Deliver(body);

	ASSERT_EQ(got.size(), 1u);
	EXPECT_TRUE(got[0].has_res());
	EXPECT_EQ(got[0].res(), 0u);
	EXPECT_EQ(got[0].roleid(), 70001u);
	EXPECT_EQ(NetManager::GetInstance()->getPayload(), sent.SerializePartialAsString());
	EXPECT_EQ(NetManager::GetInstance()->getReplyWord(), 0x44332211);
}

TEST_F(NetManagerTest, EmptyOrNegativeLengthGivesTheRowADefaultMessage)
{
	std::vector<Common::MsgUserRandNameRsp> got;
	NetManager::GetInstance()->On<Common::MsgUserRandNameRsp>(Common::MSG_USER_RAND_NAME_RSP,
		[&](const Common::MsgUserRandNameRsp &msg) { got.push_back(msg); });

	Deliver(ReplyBody(Common::MSG_USER_RAND_NAME_RSP, "", 0));
	// Bytes 08 05 would set field 1 to 5 if they were read. The length of -3 means no payload, so
	// the row gets the same default message as in the first delivery.
	Deliver(ReplyBody(Common::MSG_USER_RAND_NAME_RSP, "\x08\x05", -3));

	ASSERT_EQ(got.size(), 2u);
	for(const auto &msg : got)
	{
		EXPECT_FALSE(msg.has_res());
		EXPECT_EQ(msg.name(), "");
	}
}

TEST_F(NetManagerTest, MissingRequiredFieldIsTakenAtItsDefault)
{
	Common::MsgCopyLevelFightReport sent;
	sent.add_mycards()->set_cardid(2001); // idx, which every card must carry, is left out
	sent.set_result(3);
	// Makes sure the message really lacks a required field; without that the test would prove
	// nothing.
	ASSERT_FALSE(sent.IsInitialized());
	std::vector<Common::MsgCopyLevelFightReport> got;
	NetManager::GetInstance()->On<Common::MsgCopyLevelFightReport>(Common::MSG_COPY_LEVEL_FIGHT_REPORT,
		[&](const Common::MsgCopyLevelFightReport &msg) { got.push_back(msg); });

	Deliver(ReplyBody(Common::MSG_COPY_LEVEL_FIGHT_REPORT, sent));

	ASSERT_EQ(got.size(), 1u);
	ASSERT_EQ(got[0].mycards_size(), 1);
	EXPECT_EQ(got[0].mycards(0).idx(), 0u);
	EXPECT_EQ(got[0].mycards(0).cardid(), 2001u);
	EXPECT_EQ(got[0].result(), 3u);
}

struct SilentCase
{
	std::vector<char> body;
	const char *why;
};

// Replies that must reach no row: the one row registered counts its calls.
TEST_F(NetManagerTest, RepliesThatCallNothing)
{
	int calls = 0;
	NetManager::GetInstance()->On<Common::MsgUserCreateRsp>(Common::MSG_USER_CREATE_RSP,
		[&](const Common::MsgUserCreateRsp &) { ++calls; });
	Common::MsgUserCreateRsp valid;
	valid.set_roleid(5);
	const std::string bytes = valid.SerializeAsString();

	// Each row stops at a different step. In 1a 05 01 the tag opens field 3 with a length of 5,
	// but only one byte follows. In 0f 01 the low three bits of the tag are 7, which is no wire
	// type. The last two rows fail in the frame itself, before anything is parsed.
	const SilentCase cases[] = {
		{ReplyBody(Common::MSG_USER_RAND_NAME_RSP, bytes, static_cast<int16_t>(bytes.size())), "a command without a row"},
		{ReplyBody(0, bytes, static_cast<int16_t>(bytes.size())), "command 0"},
		{ReplyBody(-Common::MSG_USER_CREATE_RSP, bytes, static_cast<int16_t>(bytes.size())), "a negative command"},
		{ReplyBody(Common::MSG_USER_CREATE_RSP, "\x1a\x05\x01", 3), "a field cut off inside the payload"},
		{ReplyBody(Common::MSG_USER_CREATE_RSP, "\x0f\x01", 2), "a wire type that does not exist"},
		{ReplyBody(Common::MSG_USER_CREATE_RSP, bytes, static_cast<int16_t>(bytes.size() + 1)), "a length past the end"},
		{std::vector<char>(7, '\0'), "a body shorter than its header"},
	};
	for(const SilentCase &c : cases)
	{
		SCOPED_TRACE(c.why);
		Deliver(c.body);
		// The count is never set back, so a single stray call fails this row and those after it.
		EXPECT_EQ(calls, 0);
	}
	EXPECT_TRUE(log.contains("payload bytes are not a Common.MsgUserCreateRsp"));
	EXPECT_TRUE(log.contains("shorter than its frame"));
	EXPECT_FALSE(NetManager::GetInstance()->unPackMsg(nullptr));
	EXPECT_TRUE(log.contains("the server message is null !"));
}

TEST_F(NetManagerTest, CutOffReplyKeepsTheLastWholeOne)
{
	NetManager *net = NetManager::GetInstance();
	Deliver(ReplyBody(Common::MSG_USER_RAND_NAME_RSP, "\x08\x01", 2));
	// The header states 9 bytes where one follows, so the frame is refused. The command and
	// payload of the reply before it must stay, although that one had no row to call.
	Deliver(ReplyBody(Common::MSG_USER_CREATE_RSP, "\x08", 9));
	EXPECT_EQ(net->getReplyCmd(), Common::MSG_USER_RAND_NAME_RSP);
	EXPECT_EQ(net->getPayload(), std::string("\x08\x01"));
}

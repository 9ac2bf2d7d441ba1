/*
 * Drives NetManager through the real HTTP client against a game server on loopback, from sendMsg
 * to the row or message box at the end. Send starts a waiting indicator; Complete waits for the
 * client to go idle and steps the director once, and only in that step are replies delivered. A
 * test therefore queues the server's answer first, sends, completes, and then looks at three
 * things: the indicator count, the text on screen and the log. Client, scene, overlays and search
 * roots are shared by the whole process, so SetUp and TearDown put them back.
 */
#include "Classes/core/NetManager.h"

#include "Classes/core/CoreState.h"
#include "Classes/core/LanguageConfig.h"
#include "Classes/core/NetFrame.h"
#include "Classes/core/SystemLayer.h"
#include "Classes/core/WaittingManager.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpTestBackend.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/PendingWork.h"

#include "Cmd.CS.pb.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A running scene, the real HTTP client talking to a fake game server on
// loopback, a language file with one numeric key, and clean overlays.
class NetTransportTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		savedRoots = eng::FileUtils::getInstance().getSearchRoots();
		// The fixture's own directory comes before the real resources, so its small language file
		// is the one found.
		eng::FileUtils::getInstance().setSearchRoots(
			{std::string(SOURCE_ROOT) + "/tests/core/fixtures/net", std::string(SOURCE_ROOT) + "/resources"});
		eng::HttpClient::destroyInstance();
		CoreState::Reset();
		LanguageConfig::GetInstance()->init("zh-cn");
		eng::Director::getInstance().reset();
		eng::Director::getInstance().runWithScene(eng::Scene::create());
		// A fatal failure in SetUp keeps the test body from running, so no test talks to a server
		// that did not start; TearDown still runs.
		ASSERT_TRUE(server.isRunning());
		NetManager::GetInstance()->init(server.getUrl("/game"));
	}

	void TearDown() override
	{
		// Checked before the client is destroyed, as that would hide work a test left unfinished.
		PendingWork::ExpectNone();
		eng::HttpClient::destroyInstance();
		CoreState::Reset();
		eng::Director::getInstance().reset();
		eng::FileUtils::getInstance().setSearchRoots(savedRoots);
	}

	static void Send(int cmd)
	{
		// The message is an empty one whatever the command; these tests look at the reply, not at
		// the request's content.
		NetManager::GetInstance()->sendMsg(cmd, std::make_unique<Common::MsgUserRandNameReq>());
	}

	// Lets every exchange finish and runs the frame that delivers the completions.
	static void Complete()
	{
		// Going idle is not enough: the finished exchanges wait for the director's next step,
		// which calls the handlers on this thread. A request sent from a handler needs another
		// Complete.
		ASSERT_TRUE(eng::HttpClient::getInstance().waitUntilIdle(5000ms));
		eng::Director::getInstance().step();
	}

	// The text the message box shows, or empty when it is not on screen.
	static std::string Shown()
	{
		eng::Scene *scene = eng::Director::getInstance().getRunningScene();
		// A layer that is not in the running scene, or has no message layout, counts as nothing
		// shown.
		if(!scene->getChildByTag(SystemLayer::kTag) || !SystemLayer::GetInstance()->getMsgLayout())
			return "";
		auto *label = SystemLayer::GetInstance()->getMsgLayout()->findByName<eng::Text>("ta_msg");
		return label ? label->getText() : "";
	}

	FakeGameServer server;
	eng::LogCapture log;

private:
	std::vector<std::string> savedRoots;
};

// Takes the stated length separately, so it can disagree with the payload: 40 for two bytes gives
// a reply cut short. The word is left at zero.
std::string Frame(int16_t cmd, const std::string &payload, int16_t statedLen)
{
	std::string body(4, '\0');
	for(int16_t v : {cmd, statedLen})
	{
		body.push_back(static_cast<char>(static_cast<uint16_t>(v) & 0xFF));
		body.push_back(static_cast<char>(static_cast<uint16_t>(v) >> 8));
	}
	return body + payload;
}

struct OutcomeCase
{
	// An empty shown means that no message may be on screen, while an empty logged means that the
	// log is not checked.
	FakeReply reply;
	std::string shown;
	std::string logged;
	const char *why;
};

} // namespace

TEST_F(NetTransportTest, RequestCarriesTheFrameAndTheHeaderLineExactly)
{
	auto msg = std::make_unique<Common::MsgCopyLevelFightReq>();
	msg->set_copyid(1);
	msg->set_levelid(10102);
	// Taken before the message is moved into sendMsg, which leaves msg null.
	const std::string bytes = msg->SerializeAsString();
	NetManager::GetInstance()->sendMsg(Common::MSG_COPY_LEVEL_FIGHT_REQ, std::move(msg));
	Complete();

	auto got = server.findLast(Common::MSG_COPY_LEVEL_FIGHT_REQ);
	ASSERT_TRUE(got);
	EXPECT_EQ(got->path, "/game");
	// The stated length of a request includes its eight header bytes.
	EXPECT_EQ(got->statedLength, static_cast<int32_t>(bytes.size() + 8));
	EXPECT_EQ(got->payload(), bytes);
	ASSERT_TRUE(got->as<Common::MsgCopyLevelFightReq>());
	EXPECT_EQ(got->as<Common::MsgCopyLevelFightReq>()->levelid(), 10102u);
	EXPECT_EQ(got->header("Content-Type"), "Content-Type: application/octet-stream");
}

// Every outcome of an exchange, each with what the player sees and what is
// logged; one more indicator than the exchange's own is kept up throughout,
// so a path that ends two (or none) shows in the count.
TEST_F(NetTransportTest, EveryOutcomeEndsExactlyOneIndicator)
{
	Common::MsgUserRandNameRsp name;
	name.set_name("abc");
	const std::string nameBytes = name.SerializeAsString();
	// The body one byte too long has MaxReplyPayload + 1, or 32768, bytes behind its header, 32776
	// in all against a limit of 32775. Its stated length is 0, so only the limit on the whole body
	// can refuse it. The error page of 8 MiB shows that the limit also holds for a failed status.
	const OutcomeCase cases[] = {
		{FakeReply::raw(""), " server error ", "", "a success with an empty body"},
		{FakeReply::httpStatus(500), " server error ", "error buffer:", "status 500"},
		{FakeReply::httpStatus(404), "", "error buffer:", "status 404"},
		{FakeReply::message(Common::MSG_USER_RAND_NAME_RSP, name), "", "", "a reply without a row"},
		{FakeReply::frame(0, nameBytes), "", "", "command 0"},
		{FakeReply::frame(-7, nameBytes), "", "", "a negative command"},
		{FakeReply::raw(std::string("\x01\x02\x03", 3)), "", "shorter than its frame", "a body shorter than a header"},
		{FakeReply::raw(Frame(Common::MSG_COMM_RETURN_RSP, "\x08\x01", 40)), "", "shorter than its frame",
			"a length past the end of the body"},
		{FakeReply::raw(Frame(Common::MSG_COMM_RETURN_RSP, "\x0f\x01", 2)), " server error ", "are not a Common.MsgCommReturnRsp",
			"a payload that is not wire data"},
		{FakeReply::raw(Frame(Common::MSG_COMM_RETURN_RSP, std::string(NetFrame::MaxReplyPayload + 1, '\0'), 0)),
			" server error ", "error buffer: response body larger than 32775 bytes", "a body longer than any frame"},
		{FakeReply::raw(std::string(8 << 20, '\x01'), 500), " server error ", "larger than 32775 bytes",
			"a long error page"},
	};
	for(const OutcomeCase &c : cases)
	{
		SCOPED_TRACE(c.why);
		// Takes down the message of the case before, which Shown would otherwise report for a case
		// that shows nothing.
		SystemLayer::Destroy();
		log.clear();
		WaittingManager::share_waitting_manage()->start_waitting();
		// Queued before the send, since the server may answer as soon as the request arrives.
		server.answer(Common::MSG_USER_RAND_NAME_REQ, c.reply);
		Send(Common::MSG_USER_RAND_NAME_REQ);
		EXPECT_EQ(WaittingManager::share_waitting_manage()->pending_count(), 2u);

		Complete();

		EXPECT_EQ(WaittingManager::share_waitting_manage()->pending_count(), 1u);
		EXPECT_EQ(Shown(), c.shown);
		if(!c.logged.empty())
		{
			EXPECT_TRUE(log.contains(c.logged));
		}
		WaittingManager::share_waitting_manage()->end_waitting();
	}
	// An answer left over would mean that some case never reached the server and passed for
	// another reason.
	EXPECT_EQ(server.getUnusedAnswerCount(), 0u);
}

TEST_F(NetTransportTest, TheLargestFrameIsTakenWholeAndOneByteMoreFails)
{
	std::vector<size_t> lengths;
	NetManager::GetInstance()->On<Common::MsgUserRandNameRsp>(Common::MSG_USER_RAND_NAME_RSP,
		[&](const Common::MsgUserRandNameRsp &msg) { lengths.push_back(msg.name().size()); });
	// One tag byte and a three-byte length before the name fill the payload exactly.
	Common::MsgUserRandNameRsp longest;
	// A varint holds seven bits a byte, so lengths above 16383 take three. The name has 32767 - 4
	// = 32763 bytes, and 1 + 3 + 32763 is the full 32767.
	longest.set_name(std::string(NetFrame::MaxReplyPayload - 4, 'n'));
	ASSERT_EQ(longest.ByteSizeLong(), NetFrame::MaxReplyPayload);
	const FakeReply whole = FakeReply::message(Common::MSG_USER_RAND_NAME_RSP, longest);
	FakeReply over = whole;
	// The header still states the right length, and a frame may have bytes behind its payload. The
	// size limit alone makes this reply fail.
	over.body.push_back('\0');

	server.answer(Common::MSG_USER_RAND_NAME_REQ, whole);
	server.answer(Common::MSG_USER_RAND_NAME_REQ, over);
	Send(Common::MSG_USER_RAND_NAME_REQ);
	Complete();
	// The row saw the whole name, so nothing was cut at the limit.
	EXPECT_EQ(lengths, std::vector<size_t>{NetFrame::MaxReplyPayload - 4});
	EXPECT_EQ(Shown(), "");

	Send(Common::MSG_USER_RAND_NAME_REQ);
	Complete();
	EXPECT_EQ(lengths.size(), 1u) << "the handler never sees a body past the limit";
	EXPECT_EQ(Shown(), " server error ");
	EXPECT_EQ(WaittingManager::share_waitting_manage()->pending_count(), 0u);
}

// A server that cannot be reached, whatever the cause, ends the exchange's
// indicator (and only that one) and tells the player to check the network.
TEST_F(NetTransportTest, UnreachableServerShowsTheNetworkMessage)
{
	struct UnreachableCase
	{
		std::function<void()> breakIt;
		bool logged;  // the client's own reason reaches the log
		const char *why;
	};
	// In this order: the server stops in the second case.
	const UnreachableCase cases[] = {
		{[this] {
			 // The answer is held for 1.5 s, longer than the read time-out but well within the
			 // five seconds Complete waits.
			 eng::HttpClient::getInstance().setTimeoutForRead(1);
			 server.answer(Common::MSG_USER_RAND_NAME_REQ,
				 FakeReply::message(Common::MSG_USER_RAND_NAME_RSP, Common::MsgUserRandNameRsp()).after(1500ms));
		 },
			true, "the reply comes after the time-out"},
		{[this] { server.stop(); }, true, "the connection is refused"},
		{[] {
			 // Replaces the network altogether. The exchange ends with no response and no reason
			 // from the client, so there is no error text to log.
			 eng::HttpClient::getInstance().setBackend(std::make_unique<eng::HttpTestBackend>(
				 [](const eng::HttpExchange &) { return std::optional<eng::HttpResponse>(); }));
		 },
			false, "the exchange gives no response at all"},
	};
	for(const UnreachableCase &c : cases)
	{
		SCOPED_TRACE(c.why);
		c.breakIt();
		log.clear();
		WaittingManager::share_waitting_manage()->start_waitting();
		Send(Common::MSG_USER_RAND_NAME_REQ);
		EXPECT_EQ(WaittingManager::share_waitting_manage()->pending_count(), 2u);

		Complete();

		EXPECT_EQ(WaittingManager::share_waitting_manage()->pending_count(), 1u);
		EXPECT_EQ(Shown(), "网络连接失败，请检查网络设置");
		// Compared with the flag instead of only expected, so the last case also fails if an error
		// line does appear.
		EXPECT_EQ(log.contains("error buffer:"), c.logged);
		// Every case starts from a fresh client and no notice.
		WaittingManager::share_waitting_manage()->end_waitting();
		// Drops the short time-out and the test backend along with the client; the next case gets
		// a new one with its defaults.
		eng::HttpClient::destroyInstance();
		SystemLayer::Destroy();
	}
}

TEST_F(NetTransportTest, TwoSendsBeforeAReplyAreBothDeliveredInOrder)
{
	std::vector<std::string> names;
	NetManager::GetInstance()->On<Common::MsgUserRandNameRsp>(Common::MSG_USER_RAND_NAME_RSP,
		[&](const Common::MsgUserRandNameRsp &msg) { names.push_back(msg.name()); });
	Common::MsgUserRandNameRsp first, second;
	first.set_name("first");
	second.set_name("second");
	server.answer(Common::MSG_USER_RAND_NAME_REQ, FakeReply::message(Common::MSG_USER_RAND_NAME_RSP, first));
	server.answer(Common::MSG_USER_RAND_NAME_REQ, FakeReply::message(Common::MSG_USER_RAND_NAME_RSP, second));

	// A different command goes first and has no answer queued, so the two queued names are left
	// for the requests they belong to.
	auto login = std::make_unique<Common::MsgUserLoginReq>();
	login->set_roleid(7);
	NetManager::GetInstance()->sendMsg(Common::MSG_USER_LOGIN_REQ, std::move(login));
	Send(Common::MSG_USER_RAND_NAME_REQ);
	Send(Common::MSG_USER_RAND_NAME_REQ);
	// Each send has its own indicator, so three are up before any reply is delivered.
	EXPECT_EQ(WaittingManager::share_waitting_manage()->pending_count(), 3u);
	Complete();

	// The order in which the server saw the requests is checked apart from the order in which the
	// rows were called.
	EXPECT_EQ(server.getCommands(),
		(std::vector<int>{Common::MSG_USER_LOGIN_REQ, Common::MSG_USER_RAND_NAME_REQ, Common::MSG_USER_RAND_NAME_REQ}));
	ASSERT_TRUE(server.findLast(Common::MSG_USER_LOGIN_REQ)->as<Common::MsgUserLoginReq>());
	EXPECT_EQ(server.findLast(Common::MSG_USER_LOGIN_REQ)->as<Common::MsgUserLoginReq>()->roleid(), 7u);
	EXPECT_EQ(names, (std::vector<std::string>{"first", "second"}));
	EXPECT_EQ(WaittingManager::share_waitting_manage()->pending_count(), 0u);
}

struct ErrorCase
{
	uint32_t errorid;
	std::string shown;
	const char *why;
};

TEST_F(NetTransportTest, CommonErrorReplyShowsOnlyPositiveNumbersOtherThan10003)
{
	// The number arrives unsigned but is judged as a signed 32-bit value: 2147483648 becomes
	// -2147483648 and 4294967295 becomes -1, so neither counts as positive. 20001 has a text in
	// the fixture's language file and 20002 has none, so the latter falls back to its digits.
	const ErrorCase cases[] = {
		{0, "", "zero is no error"},
		{10003, "", "10003 is silent"},
		{20001, "体力不足", "a number the language file lists shows its text"},
		{20002, "20002", "any other number shows as digits"},
		{2147483648u, "", "2^31 reads as a negative number"},
		{4294967295u, "", "so does the largest value"},
	};
	for(const ErrorCase &c : cases)
	{
		SCOPED_TRACE(c.why);
		SystemLayer::Destroy();
		Common::MsgCommReturnRsp error;
		error.set_errorid(c.errorid);
		// The error answers a request for a name. The reply is dispatched by its own command, not
		// by the one that was sent.
		server.answer(Common::MSG_USER_RAND_NAME_REQ, FakeReply::message(Common::MSG_COMM_RETURN_RSP, error));
		Send(Common::MSG_USER_RAND_NAME_REQ);
		Complete();
		EXPECT_EQ(Shown(), c.shown);
		// The indicator has to end for the silent numbers too, or the player would be left waiting
		// with no message.
		EXPECT_EQ(WaittingManager::share_waitting_manage()->pending_count(), 0u);
	}
}

TEST_F(NetTransportTest, NothingIsSentWithoutAServerOrAMessage)
{
	NetManager::GetInstance()->sendMsg(Common::MSG_USER_RAND_NAME_REQ, nullptr);
	// The server's address, given to init in SetUp, goes with the instance; the Send below works
	// with a new one that has none.
	NetManager::Destroy();
	Send(Common::MSG_USER_RAND_NAME_REQ);
	Complete();
	EXPECT_EQ(server.getRequestCount(), 0u);
	// A refused request must not start an indicator, since no reply would come to end it.
	EXPECT_EQ(WaittingManager::share_waitting_manage()->pending_count(), 0u);
	EXPECT_TRUE(log.contains("request 1015 without a message, not sent"));
	EXPECT_TRUE(log.contains("request 1015 before a server was chosen, not sent"));
}

TEST_F(NetTransportTest, RowMaySendTheNextRequest)
{
	int replies = 0;
	NetManager::GetInstance()->On<Common::MsgUserRandNameRsp>(Common::MSG_USER_RAND_NAME_RSP,
		[&](const Common::MsgUserRandNameRsp &) {
			// Only the first reply sends again. The server answers this command without end, so an
			// unconditional send would keep the exchange going for ever.
			if(++replies == 1)
				Send(Common::MSG_USER_RAND_NAME_REQ);
		});
	server.answerAlways(Common::MSG_USER_RAND_NAME_REQ,
		FakeReply::message(Common::MSG_USER_RAND_NAME_RSP, Common::MsgUserRandNameRsp()));

	Send(Common::MSG_USER_RAND_NAME_REQ);
	Complete();
	// The first exchange ended its indicator in the step that also sent the second request, so the
	// one left belongs to the request still under way.
	EXPECT_EQ(WaittingManager::share_waitting_manage()->pending_count(), 1u) << "the second request's own";
	Complete();

	EXPECT_EQ(replies, 2);
	EXPECT_EQ(server.getRequestCount(), 2u);
	EXPECT_EQ(WaittingManager::share_waitting_manage()->pending_count(), 0u);
}

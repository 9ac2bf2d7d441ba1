/*
 * Runs the real client against a local server while a second player speaks to that server over
 * HTTP. The first test is one long road from friend request to message, spar and mail, where each
 * step needs what the earlier ones left behind. What one player does is checked from the other's
 * side where it should arrive. The second test leaves the client out and sends one request from
 * two threads, to show that a gift is granted once.
 */
#include "Classes/battle/FightScene.h"
#include "Classes/core/LayerManager.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/login/MainScene.h"
#include "engine/scene/Director.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/WidgetLayer.h"
#include "server/SocialCommands.h"
#include "tests/server/HttpPlayer.h"
#include "tests/server/LocalServerClient.h"
#include "tests/support/RoadSteps.h"

#include "Cmd.CS.pb.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

// Two players on one local server: Alice plays the whole client, Bob
// speaks to the same server over HTTP with a session of his own. New roles
// start past the tutorial.
class SocialServerRoadTest : public LocalServerClient
{
public:
	SocialServerRoadTest() : LocalServerClient(PastTheTutorial()) {}

protected:
	bool Says(const char *key)
	{
		// Looks before waiting, because the notice is gone once it has been waited out. Waiting
		// here also keeps it from being taken for the answer to a later step.
		const bool shown = ScreenShows(Text(key));
		WaitOutNotice();
		return shown;
	}

	// Static, since it runs while the base class is being constructed, before this object's own
	// part exists.
	static LocalGameWorld::Options PastTheTutorial()
	{
		LocalGameWorld::Options options;
		options.tutorialStep = 48;
		return options;
	}

	static Common::MsgPushInfoRsp MailOf(HttpPlayer &player)
	{
		Common::MsgPushInfoReq request;
		request.set_opflag(3);
		return player.Exchange<Common::MsgPushInfoRsp>(Common::MSG_PUSH_INFO_REQ, request, Common::MSG_PUSH_INFO_RSP);
	}

	static Common::MsgMailOperateReq Operation(uint32_t op, uint32_t idx)
	{
		Common::MsgMailOperateReq request;
		request.set_mailop(op);
		request.set_mailidx(idx);
		return request;
	}

	// Counts from the server's login reply. One item can lie in several stacks, so all that match
	// are summed.
	static uint32_t Held(const Common::MsgUserLoginRsp &entered, uint32_t itemId)
	{
		uint32_t count = 0;
		for(const Common::StItemObj &item : entered.iteminfo().pack())
			if(item.id() == itemId)
				count += item.num();
		return count;
	}

	static uint32_t ClientHeld(uint32_t itemId)
	{
		uint32_t count = 0;
		// The client's own count, to set beside the server's. The item id is in the entry and not
		// the map's key, so each entry is looked at.
		for(const auto &entry : PlayerCard::GetAttribute()->cailiaoMap)
			if(entry.second.id == itemId)
				count += entry.second.num;
		return count;
	}

};

TEST_F(SocialServerRoadTest, TwoPlayersBefriendEachOtherSparAndExchangeMessages)
{
	HttpPlayer bob(server.getPort());
	const uint32_t bobRole = bob.NewPlayer("bob");
	// Only the role number is kept from this session; the client signs in for the same role itself
	// further down.
	const uint32_t aliceRole = HttpPlayer(server.getPort()).NewPlayer("alice");
	const std::string bobRow = "item_" + std::to_string(bobRole);

	// Bob asks Alice to be friends.
	Common::MsgSocialAddFriendReq ask;
	// Sent before Alice signs in, so the request has to wait for her on the server.
	ask.set_roleid(aliceRole);
	EXPECT_EQ(bob.Exchange<Common::MsgSocailActionRsp>(Common::MSG_SOCIAL_ADD_FIREND_REQ, ask,
		Common::MSG_SOCIAL_ACTION_RSP).res(), 0u);

	SetLoginName("Alice");
	StartAndSignIn();
	ASSERT_TRUE(eng::Director::getInstance().getRunningSceneAs<MainScene>()) << "the client entered the game";
	// The role was made as "alice" and the client signs in as "Alice"; both must lead to the same
	// player.
	EXPECT_EQ(PlayerCard::GetAttribute()->playerid, aliceRole);

	// Alice finds Bob's request among hers and agrees.
	Tap("btn_enyuan");
	Exchange();
	Tap("btn_yaoqing");
	ASSERT_TRUE(eng::UiDriver::findVisible(bobRow + "/btn_tongyi"));
	Tap(bobRow + "/btn_tongyi");
	Exchange();
	EXPECT_TRUE(Says("ADD_SUCCEED"));
	// An answered request must leave the list, so that it cannot be agreed to twice.
	EXPECT_FALSE(eng::UiDriver::findVisible(bobRow + "/btn_tongyi"));
	Tap("btn_friend");
	ASSERT_TRUE(eng::UiDriver::findVisible(bobRow + "/btn_qiecuo"));
	// Bob sees her among his friends.
	const Common::MsgSocialGetRelationRsp bobs = bob.Exchange<Common::MsgSocialGetRelationRsp>(
		Common::MSG_SOCIAL_GET_RELATON_REQ, Common::MsgSocialGetRelationReq(), Common::MSG_SOCIAL_GET_RELATON_RSP);
	ASSERT_EQ(bobs.friends_size(), 1);
	EXPECT_EQ(bobs.friends(0).id(), aliceRole);
	EXPECT_EQ(bobs.addreq_size(), 0);

	// She writes to him; the message waits in his mail box.
	Tap(bobRow + "/btn_liuyan");
	// Blanks at both ends, which must be gone when Bob reads the message below.
	ASSERT_TRUE(eng::UiDriver::type("input_content", "  明天一起切磋？ "));
	Tap("btn_sendmessage");
	Exchange();
	EXPECT_TRUE(Says("SENT_MAIL_SUCCEED"));
	const Common::MsgPushInfoRsp bobsMail = MailOf(bob);
	// Asserted, because the entry at index 1 is read next.
	ASSERT_EQ(bobsMail.maillist_size(), 2) << "the welcome mail and Alice's";
	EXPECT_EQ(bobsMail.maillist(1).type(), SocialCommands::PlayerMail);
	EXPECT_EQ(bobsMail.maillist(1).fromid(), aliceRole);
	EXPECT_EQ(bobsMail.maillist(1).content(), "明天一起切磋？");

	// He answers.
	Common::MsgMailOperateReq answer;
	answer.set_mailop(SocialCommands::SendMail);
	answer.set_toid(aliceRole);
	answer.set_content("好，不见不散");
	EXPECT_EQ(bob.Exchange<Common::MsgMailOperateRsp>(Common::MSG_MAIL_OPERATE_REQ, answer,
		Common::MSG_MAIL_OPERATE_RSP).ret(), 0u);

	// They spar: the fight plays, and the hub comes back with no panel.
	Tap(bobRow + "/btn_qiecuo");
	Exchange();
	// Gives the client a moment to bring up the battle scene before it is looked for.
	Advance(0.1);
	FightScene *battle = FightScene::s_fightScene;
	ASSERT_TRUE(battle && battle->isRunning());
	EXPECT_EQ(battle->fightType, 4);
	EXPECT_EQ(LayerManager::GetInstance()->GetLayerCount(), 0u) << "every panel left with the hub";
	Hub *hub = RoadSteps::FinishBattle(*this);
	ASSERT_TRUE(hub);
	Advance(0.1);
	EXPECT_EQ(LayerManager::GetInstance()->GetLayerCount(), 0u) << "a spar reopens nothing";
	EXPECT_TRUE(hub->GetUILayer()->isVisible());

	// Alice reads Bob's answer.
	Tap("btn_email");
	Exchange();
	ASSERT_EQ(PlayerCard::GetAttribute()->emailMap.size(), 2u);
	// The map is ordered by mail number, so the last entry is the newest mail, Bob's answer. The
	// first is the welcome mail, used further down.
	const uint32_t answerIdx = PlayerCard::GetAttribute()->emailMap.rbegin()->first;
	Tap("emilitem_" + std::to_string(answerIdx) + "/btn_review");
	Exchange();
	EXPECT_TRUE(ScreenShows("好，不见不散"));
	Tap("btn_close");

	// And takes the welcome gift, once.
	const uint32_t before = ClientHeld(1001);
	Tap("btn_system");
	const uint32_t welcomeIdx = PlayerCard::GetAttribute()->emailMap.begin()->first;
	Tap("emilitem_" + std::to_string(welcomeIdx) + "/btn_review");
	Exchange();
	Tap("btn_liqu");
	Exchange();
	EXPECT_TRUE(Says("LINGQU_SUCCEED"));
	EXPECT_EQ(ClientHeld(1001), before + SocialCommands::WelcomeGift()[0].num);
	EXPECT_FALSE(eng::UiDriver::findVisible("btn_liqu"));
}

TEST_F(SocialServerRoadTest, TwoIdenticalTakesAtOnceGrantTheGiftOnce)
{
	HttpPlayer bob(server.getPort());
	const uint32_t bobRole = bob.NewPlayer("bob");
	const Common::MsgPushInfoRsp mail = MailOf(bob);
	ASSERT_EQ(mail.maillist_size(), 1);
	Common::MsgUserLoginReq enter;
	enter.set_roleid(bobRole);
	// Logging in again is how the bag is read from the server, once before and once after the
	// takes.
	const uint32_t before =
		Held(bob.Exchange<Common::MsgUserLoginRsp>(Common::MSG_USER_LOGIN_REQ, enter, Common::MSG_USER_LOGIN_RSP), 1001);

	// The same request twice, from two connections of one session.
	const std::string body = NetFrame::Pack(Common::MSG_MAIL_OPERATE_REQ,
		Operation(SocialCommands::TakeAttachments, mail.maillist(0).idx()).SerializeAsString());
	HttpPlayer first(server.getPort()), second(server.getPort());
	// Sharing Bob's cookie makes both connections act as the same player.
	first.cookie = second.cookie = bob.cookie;
	HttpPlayer::Posted results[2];
	// Each thread writes only its own slot, and the slots are read after both joins, so no lock is
	// needed.
	std::thread one([&] { results[0] = first.PostBody(body); });
	std::thread two([&] { results[1] = second.PostBody(body); });
	one.join();
	two.join();
	int granted = 0, refused = 0;
	for(const HttpPlayer::Posted &posted : results)
	{
		ASSERT_TRUE(posted.frame);
		if(posted.frame->cmd == Common::MSG_MAIL_OPERATE_RSP)
			++granted;
		// The error number is read only if the frame is an error and its payload parses, so any
		// other reply counts as neither.
		Common::MsgCommReturnRsp error;
		if(posted.frame->cmd == Common::MSG_COMM_RETURN_RSP && error.ParseFromString(posted.frame->payload) &&
			error.errorid() == SocialCommands::NoAttachmentError)
			++refused;
	}
	// Either request may win, so the outcomes are counted and not tied to a thread.
	EXPECT_EQ(granted, 1);
	EXPECT_EQ(refused, 1);
	const uint32_t after =
		Held(bob.Exchange<Common::MsgUserLoginRsp>(Common::MSG_USER_LOGIN_REQ, enter, Common::MSG_USER_LOGIN_RSP), 1001);
	// The replies alone could mislead; the bag must have grown by one gift and not two.
	EXPECT_EQ(after, before + SocialCommands::WelcomeGift()[0].num);
}

} // namespace

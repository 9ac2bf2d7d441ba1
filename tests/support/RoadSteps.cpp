#include "tests/support/RoadSteps.h"

#include "Classes/core/CommonLayer.h"
#include "Classes/core/Hub.h"
#include "Classes/core/LayerManager.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/PlayerCard.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiDriver.h"
#include "tests/support/ClientFixture.h"
#include "tests/support/LevelReportBuilder.h"
#include "tests/support/PlayerBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace RoadSteps {

namespace {

// The splash's counter ends and the start controls appear.
constexpr double SplashSeconds = 1.7;
// A frame's worth of time: what a panel built in a reply needs to take touches.
constexpr double OneFrame = 1.0 / 60;
// A battle's playback and result panel take seconds; past this something is wrong.
constexpr double LongestBattle = 120;

// The named widget inside the scroll view `list` of the open panel `tag`.
eng::Widget *InList(int tag, const char *list, const std::string &name)
{
	CommonLayer *panel = LayerManager::GetInstance()->GetLayerByTag(tag);
	auto *scroll = panel ? panel->getGuiLayer()->findByName<eng::ScrollView>(list) : nullptr;
	return scroll ? scroll->getInnerContainer()->findByName(name) : nullptr;
}

} // namespace

void ScriptSignIn(ClientFixture &client, const PlayerBuilder &player)
{
	client.Answer(Common::MSG_ACCOUNT_LOGIN, Common::MSG_ACCOUNT_LOGIN_RSP, player.SignInReply());
	client.Answer(Common::MSG_USER_LOGIN_REQ, Common::MSG_USER_LOGIN_RSP, player.EnterReply());
}

Hub *SignInAs(ClientFixture &client, const PlayerBuilder &player)
{
	ScriptSignIn(client, player);
	client.Start();
	client.Advance(SplashSeconds);
	client.Tap("btn_start");
	client.Exchange();
	// The hub replaces the login scene at the next frame, then reports its
	// tutorial step when there is one.
	client.Advance(0.1);
	client.Exchange();
	return Hub::Running();
}

Hub *FinishBattle(ClientFixture &client)
{
	for(double waited = 0; waited < LongestBattle; waited += 0.5)
	{
		// The tutorial's step reports hold the touches until they are answered.
		client.Exchange();
		eng::Widget *button = eng::UiDriver::findVisible("btn_jixu");
		if(button && button->isTouchEnabled())
		{
			client.Tap("btn_jixu");
			client.Advance(0.1);
			client.Exchange();
			return Hub::Running();
		}
		client.Advance(0.5);
	}
	ADD_FAILURE() << "the battle's result panel offered no way back";
	return nullptr;
}

bool FightLevel(ClientFixture &client, const Common::MsgCopyInfoRsp &progress, uint32_t copyId, uint32_t levelId,
	const Common::MsgCopyLevelFightReport &report)
{
	client.Answer(Common::MSG_GET_COPY_INFO_REQ, Common::MSG_COPY_INFO_RSP, progress);
	client.Tap("pic_xiantu_in");
	client.Exchange();
	client.Advance(OneFrame);
	eng::Widget *chapter = InList(LAYER_XIANTU, "scroll_check_point", "item_" + std::to_string(copyId));
	eng::Widget *picture = chapter ? chapter->findByName("fubentu") : nullptr;
	if(!picture)
	{
		ADD_FAILURE() << "no chapter " << copyId << " on the chapter map";
		return false;
	}
	eng::UiDriver::tapAt(picture->getWorldCenter());
	client.Advance(OneFrame);
	eng::Widget *level = InList(LAYER_SELECT_LEVELS, "levels_panel", "item_" + std::to_string(levelId));
	eng::Widget *challenge = level ? level->findByName("btn_challenge") : nullptr;
	if(!challenge)
	{
		ADD_FAILURE() << "no level " << levelId << " in the level select";
		return false;
	}
	client.Answer(Common::MSG_COPY_LEVEL_FIGHT_REQ, Common::MSG_COPY_LEVEL_FIGHT_REPORT, report);
	eng::UiDriver::tapAt(challenge->getWorldCenter());
	client.Exchange();
	client.Advance(OneFrame);
	return true;
}

bool WinLevel(ClientFixture &client, const Common::MsgCopyInfoRsp &progress, uint32_t copyId, uint32_t levelId)
{
	const PlayerCard &player = *PlayerCard::GetAttribute();
	LevelReportBuilder report(3);
	for(const auto &entry : player.cardMap)
		if(entry.second.place != 0)
			report.Own(entry.first, entry.second.cardid, entry.second.place);
	report.Enemy(900, 2005, 1).Values(player.level, player.exp, player.energy);
	return FightLevel(client, progress, copyId, levelId, report.Get());
}

} // namespace RoadSteps

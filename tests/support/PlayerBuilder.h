#pragma once

#include "Cmd.CS.pb.h"

#include <cstdint>
#include <string>

// A player as the server hands it over at sign-in: the account and role the
// sign-in names and the enter-game reply (1012) with the base values, cards,
// equipment, items, claimed events and the daily-reward flag. It starts as
// a level-12 player past the tutorial with nothing in hand; each call
// changes one thing and returns the builder. The builders of the other
// records road tests hand the client (fight reports, ...) stand beside it
// in tests/support, one class each.
class PlayerBuilder
{
public:
	PlayerBuilder();

	// The account's uin and the one role it holds.
	PlayerBuilder &Account(uint32_t uin, uint32_t role);
	PlayerBuilder &Level(uint32_t level);
	PlayerBuilder &Exp(uint32_t exp);
	PlayerBuilder &Name(const std::string &name);
	// The role id the user record carries (64 bits; the client keeps the low 32).
	PlayerBuilder &PlayerId(uint64_t id);
	PlayerBuilder &Energy(uint32_t energy);
	PlayerBuilder &Gold(uint32_t gold);
	PlayerBuilder &Money(uint32_t money);
	PlayerBuilder &Fighting(uint32_t fighting);
	PlayerBuilder &Vip(uint32_t level);
	PlayerBuilder &TutorialStep(uint32_t step);
	PlayerBuilder &Souls(uint32_t souls);
	PlayerBuilder &Recharged(uint32_t flag);

	// One more card, piece in the bag, or stack of items.
	PlayerBuilder &Card(uint32_t idx, uint32_t cardId, uint32_t place = 0);
	PlayerBuilder &Equipment(uint32_t uid, uint32_t id, uint32_t place = 1);
	PlayerBuilder &Item(uint32_t uid, uint32_t id, uint32_t count);
	PlayerBuilder &ClaimedEvent(uint32_t id);
	PlayerBuilder &DailyReward(bool offered);

	uint32_t GetUin() const { return uin; }
	uint32_t GetRole() const { return role; }
	const Common::StUserBase &Base() const { return reply.userinfo().base(); }
	// The enter-game reply, successful.
	const Common::MsgUserLoginRsp &EnterReply() const { return reply; }
	// The account sign-in reply (1009) that names the role.
	Common::MsgAccountLoginRsp SignInReply() const;
	// Fills the player model from the enter-game reply as the sign-in does
	// (PlayerCard::TakeLogin): the base values, then what the linked
	// features file of it.
	void Fill() const;

private:
	Common::StUserBase &base() { return *reply.mutable_userinfo()->mutable_base(); }
	template <class Value>
	PlayerBuilder &With(void (Common::StUserBase::*set)(Value), Value value)
	{
		(base().*set)(value);
		return *this;
	}

	uint32_t uin = 55;
	uint32_t role = 77;
	Common::MsgUserLoginRsp reply;
};

/*
 * Builds one enter-game reply in place: the constructor writes the starting values through the
 * same setters a test calls later. Single values overwrite, so the last call wins, while cards,
 * equipment, items and claimed events append. The account's uin and role stay outside that reply
 * and go into the sign-in reply instead. Fill hands the reply as it stands to the player model.
 */
#include "tests/support/PlayerBuilder.h"

#include "Classes/core/PlayerCard.h"

PlayerBuilder::PlayerBuilder()
{
	reply.set_retcode(0);
	// The player id needs more than 32 bits: its low half is 5, so a shortened id differs from the
	// full one.
	Level(12).Exp(130).Name("alice").PlayerId(0x100000005ull).Energy(90).Gold(1000).Money(50).Fighting(4000);
	Vip(3).TutorialStep(60);
}

PlayerBuilder &PlayerBuilder::Account(uint32_t accountUin, uint32_t roleId)
{
	uin = accountUin;
	role = roleId;
	return *this;
}

PlayerBuilder &PlayerBuilder::Level(uint32_t level)
{
	return With(&Common::StUserBase::set_level, level);
}

PlayerBuilder &PlayerBuilder::Exp(uint32_t exp)
{
	return With(&Common::StUserBase::set_exp, exp);
}

PlayerBuilder &PlayerBuilder::Name(const std::string &name)
{
	// With deduces its type from one by-value setter; protobuf's string setters don't fit that, so
	// the name is set directly.
	base().set_name(name);
	return *this;
}

PlayerBuilder &PlayerBuilder::PlayerId(uint64_t id)
{
	return With(&Common::StUserBase::set_palyerid, id);
}

PlayerBuilder &PlayerBuilder::Energy(uint32_t energy)
{
	return With(&Common::StUserBase::set_energy, energy);
}

PlayerBuilder &PlayerBuilder::Gold(uint32_t gold)
{
	return With(&Common::StUserBase::set_gold, gold);
}

PlayerBuilder &PlayerBuilder::Money(uint32_t money)
{
	return With(&Common::StUserBase::set_money, money);
}

PlayerBuilder &PlayerBuilder::Fighting(uint32_t fighting)
{
	return With(&Common::StUserBase::set_fighting, fighting);
}

PlayerBuilder &PlayerBuilder::Vip(uint32_t level)
{
	return With(&Common::StUserBase::set_viplevel, level);
}

PlayerBuilder &PlayerBuilder::TutorialStep(uint32_t step)
{
	return With(&Common::StUserBase::set_newtaskid, step);
}

PlayerBuilder &PlayerBuilder::Souls(uint32_t souls)
{
	return With(&Common::StUserBase::set_sounum, souls);
}

PlayerBuilder &PlayerBuilder::Recharged(uint32_t flag)
{
	return With(&Common::StUserBase::set_isrecharge, flag);
}

PlayerBuilder &PlayerBuilder::Card(uint32_t idx, uint32_t cardId, uint32_t place)
{
	// Appends even when idx is already used. Place 7 gives isbag 1; the default place 0 gives 2.
	Common::StCardInfo *card = reply.mutable_userinfo()->mutable_cards()->add_cards();
	card->set_idx(idx);
	card->set_cardid(cardId);
	card->set_place(place);
	// As the server tells a formation card from a reserve one.
	card->set_isbag(place != 0 ? 1 : 2);
	return *this;
}

PlayerBuilder &PlayerBuilder::Equipment(uint32_t uid, uint32_t id, uint32_t place)
{
	Common::StEquipInfo *piece = reply.add_bagequips();
	piece->set_uid(uid);
	piece->set_id(id);
	piece->set_place(place);
	return *this;
}

PlayerBuilder &PlayerBuilder::Item(uint32_t uid, uint32_t id, uint32_t count)
{
	Common::StItemObj *item = reply.mutable_iteminfo()->add_pack();
	item->set_uid(uid);
	item->set_id(id);
	item->set_num(count);
	return *this;
}

PlayerBuilder &PlayerBuilder::ClaimedEvent(uint32_t id)
{
	reply.add_huodongs(id);
	return *this;
}

PlayerBuilder &PlayerBuilder::DailyReward(bool offered)
{
	reply.set_showreward(offered ? 1 : 0);
	return *this;
}

Common::MsgAccountLoginRsp PlayerBuilder::SignInReply() const
{
	// Made anew on each call from the current uin and role: 55 and 77 unless Account changed them.
	Common::MsgAccountLoginRsp login;
	login.set_loginres(0);
	login.set_uin(uin);
	login.add_rolelist()->set_role(role);
	return login;
}

void PlayerBuilder::Fill() const
{
	PlayerCard::GetAttribute()->TakeLogin(reply);
}

/*
 * Pins the bytes that the generated messages write and accept. Most cases pair a message filled by
 * Build with hex text, which Bytes turns into wire data and Hex turns back into comparable text.
 * The tests go from plain round trips to explicit zeros, repeated numbers in both encodings,
 * fields the schema does not declare, and a missing required field. Fields are written in
 * ascending number order whatever the order of the setters, and a negative int32 takes ten bytes
 * because it is sign-extended to 64 bits.
 */
#include "Cmd.CS.pb.h"
#include "Data.Struct.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::util::MessageDifferencer;

// "08 E9 07" -> the three bytes.
std::string Bytes(const std::string &hex)
{
	// Setting bit 0x20 turns an upper-case letter into lower case, so 'E' and 'e' both give 14.
	// Other characters are not checked, so the text must hold hex digits and spaces.
	auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
	std::string out;
	for(size_t i = 0; i + 1 < hex.size(); ++i)
	{
		if(hex[i] == ' ')
			continue;
		// The first digit is the high half: "E9" gives 14 << 4 | 9, which is 0xE9.
		out.push_back(static_cast<char>(nibble(hex[i]) << 4 | nibble(hex[i + 1])));
		// Steps over the second digit of the pair; the loop's own increment steps over the first.
		++i;
	}
	return out;
}

// Writes upper-case pairs with one space between them, the one form in which two byte strings can
// be compared as text. The loop variable is unsigned, so a byte such as 0xE9 shifts to 14 and not
// to a negative index.
std::string Hex(const std::string &bytes)
{
	static const char digits[] = "0123456789ABCDEF";
	std::string out;
	for(unsigned char b : bytes)
	{
		if(!out.empty())
			out.push_back(' ');
		out.push_back(digits[b >> 4]);
		out.push_back(digits[b & 15]);
	}
	return out;
}

// T has to be named by the caller, while Fill is deduced from the lambda or function. The result
// is const and typed as the base Message, so cases of different types fit in one table.
template <class T, class Fill> std::shared_ptr<const Message> Build(Fill fill)
{
	auto message = std::make_shared<T>();
	fill(*message);
	return message;
}

void FillEffect(Common::StSkillEffect &e)
{
	e.set_target(3);
	// Setting zero explicitly marks the field as present, so it is written as "10 00".
	e.set_hp(0);
	e.set_event(1);
	e.set_damge(150);
}

void FillAttack(Common::StFightAttack &a)
{
	a.set_attacker(101);
	a.set_skillid(1001);
	FillEffect(*a.add_targeteffect());
}

void FillRound(Common::StFightRound &r)
{
	FillAttack(*r.add_attacks());
}

struct WireCase
{
	const char *name;
	std::shared_ptr<const Message> message;
	// Not owned: the text must outlive the case, so it has to be a literal or a string with static
	// lifetime.
	const char *hex;
};

// The worked examples the server and client agree on, byte for byte.
std::vector<WireCase> WireCases()
{
	// In the last field, 48 is field 9 as a varint, and 96 01 is 150: 22 from the low seven bits
	// plus 1 * 128.
	const char *effect = "08 03 10 00 18 01 48 96 01";
	// Static, because the cases keep c_str() pointers into these strings after the function
	// returns. Each level adds a tag and the length of what it wraps: the effect has 9 bytes, so
	// the attack has 2 + 3 + 2 + 9 = 16 (0x10) and the round 18 (0x12).
	static const std::string attack = std::string("08 65 10 E9 07 22 09 ") + effect;
	static const std::string round = "0A 10 " + attack;
	static const std::string report = "0A 12 " + round;
	return {
	    {"card with two-byte tags and a float",
	     Build<Common::StCardInfo>(
	         [](Common::StCardInfo &c)
	         {
		         c.set_idx(7);
		         c.set_cardid(1001);
		         // Field 12 as a fixed 32-bit value has the tag 12 * 8 + 5 = 0x65, followed by the
		         // float's four bytes with the lowest first.
		         c.set_critpro(12.5f);
		         // From field 16 on, a tag needs two bytes: 16 * 8 = 128 is written as 80 01. The
		         // value 300 becomes AC 02, which is 44 + 2 * 128.
		         c.set_fighting(300);
		         c.mutable_weapon()->set_uid(5);
		         c.mutable_weapon()->set_place(1);
	         }),
	     "08 07 10 E9 07 65 00 00 48 41 80 01 AC 02 8A 01 04 08 05 20 01"},
	    {"player id above 32 bits",
	     Build<Common::StUserBase>([](Common::StUserBase &u) { u.set_palyerid((uint64_t(1) << 32) + 5); }),
	     "20 85 80 80 80 10"},
	    {"negative attribute change", Build<Common::StExpandCard>([](Common::StExpandCard &e) { e.set_value1(-5); }),
	     "18 FB FF FF FF FF FF FF FF FF 01"},
	    {"skill effect", Build<Common::StSkillEffect>(FillEffect), effect},
	    {"attack", Build<Common::StFightAttack>(FillAttack), attack.c_str()},
	    {"round", Build<Common::StFightRound>(FillRound), round.c_str()},
	    {"fight report", Build<Common::StFightProcess>([](Common::StFightProcess &p) { FillRound(*p.add_rounds()); }),
	     report.c_str()},
	    {"item stack with its parameter at field 10",
	     Build<Common::StItemObj>(
	         [](Common::StItemObj &i)
	         {
		         i.set_uid(9);
		         i.set_id(1002);
		         i.set_num(5);
		         i.set_color(2);
		         // add_param() appends the element and mutable_param(0) then goes back to that
		         // same one, so the order of these two lines matters. The element takes 5 bytes,
		         // hence "52 05".
		         i.add_param()->set_pid(1);
		         i.mutable_param(0)->set_pval(300);
	         }),
	     "08 09 10 EA 07 18 05 20 02 52 05 08 01 10 AC 02"},
	    {"negative task counter", Build<Common::StUserTask>([](Common::StUserTask &t) { t.set_zm100(-1); }),
	     "28 FF FF FF FF FF FF FF FF FF 01"},
	    {"chapter stage",
	     Build<Common::StCopyLevelInfo>(
	         [](Common::StCopyLevelInfo &l)
	         {
		         l.set_levelid(101);
		         l.set_result(3);
	         }),
	     "08 65 10 03"},
	    {"chapter with two stages",
	     Build<Common::StCopyInfo>(
	         [](Common::StCopyInfo &c)
	         {
		         c.set_copyid(1);
		         c.set_finished(1);
		         c.add_levels()->set_levelid(101);
		         c.mutable_levels(0)->set_result(3);
		         c.add_levels()->set_levelid(102);
		         // The explicit zero is still written, so both stages take four bytes and each
		         // begins with "1A 04".
		         c.mutable_levels(1)->set_result(0);
	         }),
	     "08 01 10 01 1A 04 08 65 10 03 1A 04 08 66 10 00"},
	    {"mail with an attachment",
	     Build<Common::StPushInfo>(
	         [](Common::StPushInfo &m)
	         {
		         // Set first but written last, since it is field 10; idx, set fourth, opens the
		         // message as field 1.
		         m.set_open(1);
		         m.set_title("hi");
		         m.set_type(2);
		         m.set_idx(7);
		         m.add_items()->set_id(1001);
		         m.mutable_items(0)->set_num(2);
	         }),
	     "08 07 10 02 3A 02 68 69 4A 05 08 E9 07 10 02 50 01"},
	    {"ranking row",
	     Build<Common::StRankInfo>(
	         [](Common::StRankInfo &r)
	         {
		         r.set_rname("ab");
		         r.set_rid(5);
		         r.set_level(30);
		         // B9 60 is 57 + 96 * 128 = 12345.
		         r.set_fighting(12345);
	         }),
	     "0A 02 61 62 10 05 18 1E 20 B9 60"},
	    {"enter the game as role 0",
	     Build<Common::MsgUserLoginReq>([](Common::MsgUserLoginReq &m) { m.set_roleid(0); }), "10 00"},
	    {"challenge chapter 1 level 101",
	     Build<Common::MsgCopyLevelFightReq>(
	         [](Common::MsgCopyLevelFightReq &m)
	         {
		         m.set_copyid(1);
		         m.set_levelid(101);
	         }),
	     "08 01 10 65"},
	    {"elite chapter list",
	     Build<Common::MsgGetCopyInfoReq>([](Common::MsgGetCopyInfoReq &m) { m.set_copytype(2); }), "08 02"},
	    {"arena standing refresh",
	     Build<Common::MsgArenaScoreReq>([](Common::MsgArenaScoreReq &m) { m.set_optype(0); }), "10 00"},
	    {"mail list",
	     Build<Common::MsgPushInfoReq>(
	         [](Common::MsgPushInfoReq &m)
	         {
		         m.set_opflag(3);
		         m.set_idxmail(0);
	         }),
	     "18 00 20 03"},
	    {"negative mail index", Build<Common::MsgPushInfoReq>([](Common::MsgPushInfoReq &m) { m.set_idxsys(-1); }),
	     "08 FF FF FF FF FF FF FF FF FF 01"},
	    {"leave a message",
	     Build<Common::MsgMailOperateReq>(
	         [](Common::MsgMailOperateReq &m)
	         {
		         m.set_content("hi");
		         // 10001 is written as 91 4E, which is 17 + 78 * 128.
		         m.set_toid(10001);
		         m.set_mailop(1);
	         }),
	     "10 01 18 91 4E 2A 02 68 69"},
	    {"read mail 7",
	     Build<Common::MsgMailOperateReq>(
	         [](Common::MsgMailOperateReq &m)
	         {
		         m.set_mailop(4);
		         m.set_mailidx(7);
	         }),
	     "08 07 10 04"},
	    {"agree to a friend request",
	     Build<Common::MsgSocialProcAddinfoReq>(
	         [](Common::MsgSocialProcAddinfoReq &m)
	         {
		         m.set_roleid(10001);
		         m.set_opt(1);
	         }),
	     "08 01 10 91 4E"},
	    {"friend deleted",
	     Build<Common::MsgSocailActionRsp>(
	         [](Common::MsgSocailActionRsp &m)
	         {
		         m.set_res(0);
		         m.set_msgtype(3032);
	         }),
	     "08 00 10 D8 17"},
	    {"put a piece on",
	     Build<Common::MsgCardEquipPlaceReq>(
	         [](Common::MsgCardEquipPlaceReq &m)
	         {
		         m.set_cardid(5);
		         m.set_bagequipuid(300);
		         // The zero is sent as "18 00"; without this call the message would end after the
		         // 300.
		         m.set_optype(0);
	         }),
	     "08 05 10 AC 02 18 00"},
	    {"strengthen a worn piece",
	     Build<Common::MsgUpEquipReq>(
	         [](Common::MsgUpEquipReq &m)
	         {
		         m.set_pos(1);
		         m.set_equipuid(300);
		         m.set_cardid(5);
	         }),
	     "08 01 10 AC 02 18 05"},
	    {"strengthen a piece in the bag",
	     Build<Common::MsgUpEquipReq>(
	         [](Common::MsgUpEquipReq &m)
	         {
		         // Unlike the worn piece above, cardid is left unset here, so field 3 is absent
		         // from the bytes rather than sent as zero.
		         m.set_pos(2);
		         m.set_equipuid(300);
	         }),
	     "08 02 10 AC 02"},
	    {"use an item", Build<Common::MsgUseItemReq>([](Common::MsgUseItemReq &m) { m.set_itemid(1001); }), "08 E9 07"},
	    {"first-recharge gift",
	     Build<Common::MsgGetHuodongRep>(
	         [](Common::MsgGetHuodongRep &m)
	         {
		         m.set_packtype(3);
		         m.set_id(19);
	         }),
	     "08 03 10 13"},
	    {"energy refill row 0",
	     Build<Common::MsgGetHuodongRep>(
	         [](Common::MsgGetHuodongRep &m)
	         {
		         m.set_packtype(5);
		         m.set_id(0);
	         }),
	     "08 05 10 00"},
	    {"login coins granted",
	     Build<Common::MsgGetRewardGlodRsp>([](Common::MsgGetRewardGlodRsp &m) { m.set_glod(15000); }), "10 98 75"},
	    {"one lottery prize",
	     Build<Common::MsgGetRewardPackRsp>(
	         [](Common::MsgGetRewardPackRsp &m)
	         {
		         m.add_packlist()->set_type(2);
		         // 500 is written as F4 03, which is 116 + 3 * 128, so the prize takes five bytes.
		         m.mutable_packlist(0)->set_number(500);
	         }),
	     "12 05 08 02 10 F4 03"},
	};
}

TEST(Wire, WorkedExamplesEncodeAndDecode)
{
	for(const WireCase &c : WireCases())
	{
		SCOPED_TRACE(c.name);
		// The expected text goes through Bytes and Hex as well, which irons out differences in
		// spacing and letter case.
		EXPECT_EQ(Hex(c.message->SerializeAsString()), Hex(Bytes(c.hex)));

		// New() makes an empty message of the same concrete type behind the base pointer, and the
		// caller owns it.
		std::unique_ptr<Message> back(c.message->New());
		EXPECT_TRUE(back->ParseFromString(Bytes(c.hex)));
		// Equals treats a field set to its default as different from an unset one, so a lost zero
		// would fail here.
		EXPECT_TRUE(MessageDifferencer::Equals(*back, *c.message)) << back->DebugString();
	}
}

// Presence is the has-bit, not the value: the server tells "0" from "not sent".
TEST(Wire, ZeroAndEmptyValuesAreWrittenAndReadBackAsPresent)
{
	struct Case
	{
		std::shared_ptr<const Message> message;
		const char *field;
		const char *hex;
	};
	const Case cases[] = {
	    {Build<Common::StEquipInfo>([](Common::StEquipInfo &e) { e.set_level(0); }), "level", "18 00"},
	    {Build<Common::StUserBase>([](Common::StUserBase &u) { u.set_palyerid(0); }), "palyerid", "20 00"},
	    {Build<Common::StExpandCard>([](Common::StExpandCard &e) { e.set_value2(0); }), "value2", "28 00"},
	    {Build<Common::StCardInfo>(
	         [](Common::StCardInfo &c)
	         {
		         // Set because idx is required: without it the parse below would fail before
		         // presence could be checked.
		         c.set_idx(1);
		         c.set_critpro(0);
	         }),
	     "critpro", "08 01 65 00 00 00 00"},
	    {Build<Common::MsgCopyLevelFightReport>([](Common::MsgCopyLevelFightReport &r) { r.set_ispassed(false); }),
	     "ispassed", "28 00"},
	    {Build<Common::StRankInfo>([](Common::StRankInfo &r) { r.set_rname(""); }), "rname", "0A 00"},
	    {Build<Common::MsgArenaScoreRsp>([](Common::MsgArenaScoreRsp &r) { r.mutable_arena(); }), "arena", "0A 00"},
	    {Build<Common::StCardInfo>(
	         [](Common::StCardInfo &c)
	         {
		         c.set_idx(1);
		         // The call alone marks the sub-message as present, and it is written with length
		         // zero: 8A 01 is field 17, then 00.
		         c.mutable_weapon();
	         }),
	     "weapon", "08 01 8A 01 00"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(std::string(c.message->GetTypeName()) + "." + c.field);
		// Compared without normalising, so the table's text must already be in the form Hex
		// writes.
		EXPECT_EQ(Hex(c.message->SerializeAsString()), c.hex);

		std::unique_ptr<Message> back(c.message->New());
		ASSERT_TRUE(back->ParseFromString(Bytes(c.hex)));
		const FieldDescriptor *field = back->GetDescriptor()->FindFieldByName(c.field);
		ASSERT_NE(field, nullptr);
		EXPECT_TRUE(back->GetReflection()->HasField(*back, field));
	}
}

// The server sends repeated numbers either way; the client always writes one tag per value.
TEST(Wire, RepeatedNumbersAreWrittenUnpackedAndReadInBothForms)
{
	struct Case
	{
		std::shared_ptr<const Message> prototype;
		const char *field;
	};
	const Case cases[] = {
	    {std::make_shared<Common::MsgUserLoginRsp>(), "huodongs"},
	    {std::make_shared<Common::MsgSocialRecvEnergyReq>(), "idxs"},
	    {std::make_shared<Common::StUserTask>(), "rewards"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.field);
		const FieldDescriptor *field = c.prototype->GetDescriptor()->FindFieldByName(c.field);
		ASSERT_NE(field, nullptr);
		EXPECT_FALSE(field->is_packed());
		// The tag is built as a single byte, which holds for field numbers up to 15. Field 5, for
		// example, gives 28 for a single value and 2A for a packed run.
		const std::string single = Hex(std::string(1, static_cast<char>(field->number() << 3)));
		const std::string packed = Hex(std::string(1, static_cast<char>(field->number() << 3 | 2)));

		std::unique_ptr<Message> written(c.prototype->New());
		for(uint32_t value : {1u, 2u, 300u})
			written->GetReflection()->AddUInt32(written.get(), field, value);
		EXPECT_EQ(Hex(written->SerializeAsString()), single + " 01 " + single + " 02 " + single + " AC 02");

		// One single value, a packed run, another single value: all append in arrival order.
		std::unique_ptr<Message> read(c.prototype->New());
		// The packed run has length 4, not 3, because 300 takes two of its bytes.
		ASSERT_TRUE(read->ParseFromString(Bytes(single + " 05 " + packed + " 04 01 02 AC 02 " + single + " 07")));
		const google::protobuf::Reflection *reflection = read->GetReflection();
		std::vector<uint32_t> values;
		for(int i = 0; i < reflection->FieldSize(*read, field); ++i)
			values.push_back(reflection->GetRepeatedUInt32(*read, field, i));
		EXPECT_EQ(values, (std::vector<uint32_t>{5, 1, 2, 300, 7}));
		// A run that did not fit the declared field would be kept as an unknown field, so zero
		// shows that both forms were understood.
		EXPECT_EQ(read->GetReflection()->GetUnknownFields(*read).field_count(), 0);
	}
}

// What this build does not know (a newer server's fields, a field of another
// wire type) is kept and written back after the known fields, also through a copy.
TEST(Wire, UnknownFieldsSurviveParseCopyAndSerialise)
{
	struct Case
	{
		const char *name;
		// What must be left once the unknown fields are dropped; it also supplies the type to
		// parse into.
		std::shared_ptr<const Message> known;
		const char *in;
		// Differs from the input when an unknown field came first: "38 2A 08 09" is field 7 before
		// the declared field 1, and returns as "08 09 38 2A".
		const char *out;
	};
	const Case cases[] = {
	    {"undeclared number between declared ones",
	     Build<Common::StItemObj>([](Common::StItemObj &i) { i.set_uid(9); }), "38 2A 08 09", "08 09 38 2A"},
	    {"declared number with another wire type",
	     Build<Common::MsgUserLoginReq>([](Common::MsgUserLoginReq &m) { m.set_roleid(5); }), "12 01 41 10 05",
	     "10 05 12 01 41"},
	    {"campaign report read as the activity twin",
	     Build<Common::MsgBattleActivitycopyRsp>([](Common::MsgBattleActivitycopyRsp &m) { m.set_result(1); }),
	     "20 01 6A 02 08 01 70 0A", "20 01 6A 02 08 01 70 0A"},
	    {"field 16 of the campaign report",
	     Build<Common::MsgCopyLevelFightReport>([](Common::MsgCopyLevelFightReport &m) { m.set_result(2); }),
	     "80 01 07 20 02", "20 02 80 01 07"},
	    {"body without fields", std::make_shared<Common::MsgArenaRewardReq>(), "08 01 12 01 41", "08 01 12 01 41"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		std::unique_ptr<Message> parsed(c.known->New());
		ASSERT_TRUE(parsed->ParseFromString(Bytes(c.in)));
		EXPECT_EQ(Hex(parsed->SerializeAsString()), c.out);

		std::unique_ptr<Message> copy(parsed->New());
		copy->CopyFrom(*parsed);
		EXPECT_EQ(Hex(copy->SerializeAsString()), c.out);

		// Equals also compares unknown fields, so they have to go before the copy can match the
		// known part.
		copy->DiscardUnknownFields();
		EXPECT_TRUE(MessageDifferencer::Equals(*copy, *c.known)) << copy->DebugString();
	}
}

// A global, because the log handler is a plain function with no argument for its own data. Null
// means that no capture is running and messages are dropped.
std::vector<std::string> *capturedLog = nullptr;

void CaptureLog(google::protobuf::LogLevel level, const char *, int, const std::string &message)
{
	if(capturedLog && level >= google::protobuf::LOGLEVEL_ERROR)
		capturedLog->push_back(message);
}

// Routes the runtime's log into a list for the life of the object.
class ProtobufLogCapture
{
  public:
	// The handler is swapped in before the pointer is set, and the null check in CaptureLog covers
	// the gap. There is one pointer for all captures, so two of them must not overlap.
	ProtobufLogCapture() : previous(google::protobuf::SetLogHandler(&CaptureLog)) { capturedLog = &lines; }
	~ProtobufLogCapture()
	{
		// Puts back the earlier handler first and then clears the pointer, all before the list
		// itself is destroyed.
		google::protobuf::SetLogHandler(previous);
		capturedLog = nullptr;
	}
	std::vector<std::string> lines;

  private:
	google::protobuf::LogHandler *previous;
};

// The one required field: a card without idx fails the parse of whatever
// carries it, yet everything read stays, and the message still serialises
// (partially: this runtime's SerializeToString is a fatal check on it).
TEST(Wire, CardWithoutIdxFailsTheRequiredCheckButKeepsItsFields)
{
	// Seven bytes: cardid 1001 and fighting 300, with no field 1. The wrapped cases put the length
	// 07 in front of it.
	const std::string card = "10 E9 07 80 01 AC 02";
	auto fillCard = [](Common::StCardInfo &c)
	{
		c.set_cardid(1001);
		c.set_fighting(300);
	};
	struct Case
	{
		std::shared_ptr<const Message> expected;
		std::string hex;
		// The path to the absent field from the outermost message, with an index for repeated
		// ones.
		const char *missing;
	};
	const Case cases[] = {
	    {Build<Common::StCardInfo>(fillCard), card, "idx"},
	    {Build<Common::MsgCardBagRsp>([&](Common::MsgCardBagRsp &m) { fillCard(*m.add_cards()); }), "0A 07 " + card,
	     "cards[0].idx"},
	    {Build<Common::MsgGetRecruitRsp>(
	         [&](Common::MsgGetRecruitRsp &m)
	         {
		         m.set_res(0);
		         fillCard(*m.mutable_cardinfo());
	         }),
	     "08 00 12 07 " + card, "cardinfo.idx"},
	    {Build<Common::MsgUserLoginRsp>(
	         [&](Common::MsgUserLoginRsp &m)
	         {
		         m.set_retcode(0);
		         // Three levels of wrapping add two bytes each: 7 for the card, 9 for the list
		         // around it, 11 (0x0B) for userinfo.
		         fillCard(*m.mutable_userinfo()->mutable_cards()->add_cards());
	         }),
	     "10 00 22 0B 12 09 0A 07 " + card, "userinfo.cards.cards[0].idx"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.expected->GetTypeName());
		std::unique_ptr<Message> parsed(c.expected->New());
		// Created after the expected message and before the parse, and gone at the end of each
		// round, so each case starts with an empty list.
		ProtobufLogCapture log;
		EXPECT_FALSE(parsed->ParseFromString(Bytes(c.hex)));
		// Fatal, since the lines below read the first entry; it also shows that a failed parse
		// logs one error, not one per level.
		ASSERT_EQ(log.lines.size(), 1u);
		// The quotes make the match exact, so a longer type name that merely contains this one
		// does not pass.
		EXPECT_NE(log.lines[0].find("\"" + c.expected->GetTypeName() + "\""), std::string::npos) << log.lines[0];
		EXPECT_NE(log.lines[0].find(c.missing), std::string::npos) << log.lines[0];
		EXPECT_EQ(parsed->InitializationErrorString(), c.missing);
		EXPECT_TRUE(MessageDifferencer::Equals(*parsed, *c.expected)) << parsed->DebugString();

		std::string out;
		// The partial form skips the required-field check, so the incomplete card can be written
		// back byte for byte.
		EXPECT_TRUE(parsed->SerializePartialToString(&out));
		EXPECT_EQ(Hex(out), Hex(Bytes(c.hex)));
	}
}

} // namespace

/*
 * Drives the mail box and the single mail view through taps, against replies scripted on a fake
 * server. A test builds its mails as protobuf messages, opens the box from the hub's link, scripts
 * the next reply, taps and lets the exchange run. It then compares three places that have to
 * agree: the widgets drawn, the mails held by PlayerCard and the last request sent. A reply is
 * scripted before the action that asks for it, and a few tests hand one straight to the logic
 * instead.
 */
#include "Classes/core/BagLogic.h"
#include "Classes/core/CardLooks.h"
#include "Classes/core/LayerManager.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/util.h"
#include "Classes/social/EmailPanel.h"
#include "Classes/social/EnyuanLogic.h"
#include "Classes/social/LeaveMessage.h"
#include "Classes/social/ReviewEmail.h"
#include "engine/ui/LayoutReader.h"
#include "tests/social/SocialWorld.h"

namespace {

class MailTest : public SocialWorld
{
protected:
	// Derives each text and number from idx, so a check can spell out what it expects: Mail(5, 2)
	// comes from 305 with title "t5" and time 1700000005. Only type 2 gets a sender and an icon;
	// other types carry zero in both, which is how a mail from nobody is made.
	static Common::StPushInfo Mail(uint32_t idx, uint32_t type, std::vector<std::pair<uint32_t, uint32_t>> items = {})
	{
		Common::StPushInfo mail;
		mail.set_idx(idx);
		mail.set_type(type);
		mail.set_fromid(type == 2 ? 300 + idx : 0);
		mail.set_name("n" + std::to_string(idx));
		mail.set_icon(type == 2 ? 2001 : 0);
		mail.set_time(1700000000 + idx);
		mail.set_title("t" + std::to_string(idx));
		mail.set_content("c" + std::to_string(idx));
		for(const auto &[id, num] : items)
		{
			Common::StItemInfo *item = mail.add_items();
			item->set_id(id);
			item->set_num(num);
		}
		return mail;
	}

	// Keeps the order given, so a test can send mails unsorted and see the panel sort them. The
	// vector is taken by value because its mails are moved out.
	static Common::MsgPushInfoRsp Box(std::vector<Common::StPushInfo> mails)
	{
		Common::MsgPushInfoRsp reply;
		for(Common::StPushInfo &mail : mails)
			*reply.add_maillist() = std::move(mail);
		return reply;
	}

	// A ret of 0 is success and the tests use 1 for a refusal. The op has to be the one that was
	// asked for, or the reply is ignored.
	static Common::MsgMailOperateRsp Done(uint32_t op, uint32_t ret = 0)
	{
		Common::MsgMailOperateRsp reply;
		reply.set_ret(ret);
		reply.set_optype(op);
		return reply;
	}

	static EnyuanLogic &social() { return *EnyuanLogic::GetInstance(); }
	static EmailPanel *MailBox() { return FindPanel<EmailPanel>(LAYER_EMAIL); }
	static ReviewEmail *View() { return FindPanel<ReviewEmail>(LAYER_REVIEW_EMAIL); }

	// The mail box as the hub's button opens it, answered with `box`.
	EmailPanel *Open(const Common::MsgPushInfoRsp &box)
	{
		// Scripted before the link is opened, so the request finds its answer waiting.
		answer(Common::MSG_PUSH_INFO_REQ, Common::MSG_PUSH_INFO_RSP, box);
		const HubRow *row = HubLinks::GetInstance().FindHubRow("btn_email");
		// An EXPECT and not an ASSERT, because a fatal assertion needs a function returning void.
		// The row is tested first so that a missing link fails here without being dereferenced.
		EXPECT_TRUE(row && hub->Open(row->opens));
		exchange();
		return MailBox();
	}

	static eng::Widget *RowIn(eng::ScrollView *list, uint32_t idx)
	{
		// Rows are found by name, with the mail's idx as the suffix. A null list gives null, as a
		// missing row does.
		return list ? list->getInnerContainer()->findByName("emilitem_" + std::to_string(idx)) : nullptr;
	}
	static std::vector<eng::Widget *> Rows(eng::ScrollView *list)
	{
		return list ? list->getInnerContainer()->getWidgetChildren() : std::vector<eng::Widget *>();
	}
	// False for a missing widget as well as for a hidden one, so a negative check alone does not
	// prove that the widget exists.
	static bool Shows(eng::Widget *root, const std::string &name)
	{
		eng::Widget *widget = In(root, name);
		return widget && widget->isVisible();
	}

	// Taps the row's read button with `reply` scripted; the mail view then.
	ReviewEmail *Read(eng::ScrollView *list, uint32_t idx, const Common::MsgMailOperateRsp &reply)
	{
		answer(Common::MSG_MAIL_OPERATE_REQ, Common::MSG_MAIL_OPERATE_RSP, reply);
		tapOn(In(RowIn(list, idx), "btn_review"));
		exchange();
		// Null when the server refused or the reply was ignored, which is what the refusal tests
		// look for.
		return View();
	}

	// Empty when no mail operation was sent, so tests assert it before they look inside.
	std::optional<Common::MsgMailOperateReq> LastOperation()
	{
		return lastSent<Common::MsgMailOperateReq>(Common::MSG_MAIL_OPERATE_REQ);
	}

	// The attachments the mail view draws: a frame, a picture, a label each.
	static std::vector<eng::Node *> Attachments(ReviewEmail *view)
	{
		// Gives an empty list for a missing view too, so tests assert the view before they take
		// emptiness to mean that nothing is attached.
		eng::Widget *items = view ? In(view->getRoot(), "fujian_items") : nullptr;
		return items ? items->getChildren() : std::vector<eng::Node *>();
	}
};

} // namespace

TEST_F(MailTest, LayoutsHoldEveryWidgetTheMailPanelsNeed)
{
	struct File
	{
		const char *file;
		std::vector<const char *> widgets;
	} files[] = {
		{EmailPanel::LayoutFile, {"btn_player", "btn_system", "btn_close", "menu_tab", "sv_playermail", "sv_mail"}},
		{EmailPanel::RowFile, {"btn_review", "iv_status", "iv_status_des", "lb_send_time", "iv_title"}},
		{ReviewEmail::LayoutFile, {"btn_close", "btn_deletemail", "btn_liqu", "btn_reply", "ta_content",
			"lb_title_content", "lb_time", "iv_head_frame", "iv_head", "iv_fujian"}},
	};
	for(const File &file : files)
	{
		eng::RefPtr<eng::Widget> root = eng::LayoutReader::loadFromFile(file.file);
		// A file that does not load ends the test, while missing widgets are only counted as
		// failures, so one run names all that are missing from a file.
		ASSERT_TRUE(root) << file.file;
		for(const char *name : file.widgets)
			EXPECT_TRUE(In(root, name)) << file.file << " " << name;
	}
	eng::RefPtr<eng::Widget> scene = eng::LayoutReader::loadFromFile(EmailPanel::LayoutFile);
	// The lookups above ask only for a name. These ask for the class as well, since a widget of
	// another class under the right name would not serve the panel.
	EXPECT_TRUE(In<eng::ScrollView>(scene, "sv_playermail"));
	EXPECT_TRUE(In<eng::ScrollView>(scene, "sv_mail"));
	eng::RefPtr<eng::Widget> row = eng::LayoutReader::loadFromFile(EmailPanel::RowFile);
	EXPECT_TRUE(In<eng::Text>(row, "iv_title"));
	EXPECT_TRUE(In<eng::ImageView>(row, "iv_status_des"));
}

TEST_F(MailTest, TheMailListSplitsIntoPlayerAndSystemMail)
{
	// Five player mails, one system mail and one of type 3, sent out of order.
	EmailPanel *box = Open(Box({Mail(5, 2), Mail(9, 2), Mail(4, 1), Mail(2, 2), Mail(7, 3), Mail(13, 2), Mail(11, 2)}));
	ASSERT_TRUE(box);
	EXPECT_TRUE(hub->GetUILayer()->isVisible()) << "the mail box leaves the hub's buttons";
	EXPECT_EQ(box->tabFlag, EmailPanel::PlayerTab);
	EXPECT_TRUE(box->getPlayerList()->isVisible());
	EXPECT_FALSE(box->getSystemList()->isVisible());
	EXPECT_EQ(box->getTabHighlight()->getDisplayImage(), EmailPanel::PlayerTabImage);

	const std::vector<eng::Widget *> players = Rows(box->getPlayerList());
	ASSERT_EQ(players.size(), 5u);
	// Ascending by number. Sorting by text would put 11 and 13 ahead of 2, which is why the ids
	// mix one and two digits.
	const uint32_t order[] = {2, 5, 9, 11, 13};
	for(size_t i = 0; i < players.size(); ++i)
	{
		EXPECT_EQ(players[i]->getName(), "emilitem_" + std::to_string(order[i]));
		EXPECT_FLOAT_EQ(players[i]->getPositionX(), 240.0f * float(i));
		// The button carries its mail's idx as its tag.
		EXPECT_EQ(In(players[i], "btn_review")->getTag(), int(order[i]));
	}
	// Five rows of 240 make 1200, wider than the list, so the container grows to hold them.
	EXPECT_EQ(box->getPlayerList()->getInnerContainerSize(), eng::Size(1200, 480));
	ASSERT_EQ(Rows(box->getSystemList()).size(), 1u);
	EXPECT_TRUE(RowIn(box->getSystemList(), 4));
	EXPECT_EQ(box->getSystemList()->getInnerContainerSize(), eng::Size(920, 480)) << "one row: the list's own width";
	EXPECT_FALSE(RowIn(box->getPlayerList(), 7)) << "a mail of another kind is in neither list";
	EXPECT_FALSE(RowIn(box->getSystemList(), 7));
	EXPECT_EQ(TextIn(players[0], "lb_send_time"), util::timetodate(1700000002));
	EXPECT_EQ(TextIn(players[0], "iv_title"), "t2");

	// Tabs switch which list shows; the shown one's tab changes nothing.
	eng::ImageView *mark = box->getTabHighlight();
	// Comparing the pointer, not the picture, shows that the highlight was left alone and not
	// rebuilt with the same image.
	tap("btn_player");
	EXPECT_EQ(box->getTabHighlight(), mark);
	tap("btn_system");
	EXPECT_EQ(box->tabFlag, EmailPanel::SystemTab);
	EXPECT_TRUE(box->getSystemList()->isVisible());
	EXPECT_FALSE(box->getPlayerList()->isVisible());
	EXPECT_EQ(box->getTabHighlight()->getDisplayImage(), EmailPanel::SystemTabImage);
	EXPECT_EQ(Rows(box->getPlayerList()).size(), 5u) << "switching builds nothing";
	// Taken again, because the switch may have replaced the highlight.
	mark = box->getTabHighlight();
	tap("btn_system");
	EXPECT_EQ(box->getTabHighlight(), mark);

	// A list while the box is open redraws it.
	Open(Box({Mail(11, 1)}));
	// Opening from the hub a second time must reuse the panel; the layer count would be 2 if
	// another had been stacked on top.
	EXPECT_EQ(MailBox(), box);
	EXPECT_EQ(LayerManager::GetInstance()->GetLayerCount(), 1u);
	// Mail 11 was a player's mail before and now comes as a system mail. The new list replaces the
	// old one, so the player side empties.
	EXPECT_TRUE(Rows(box->getPlayerList()).empty());
	EXPECT_TRUE(RowIn(box->getSystemList(), 11));
	tap("btn_close");
	EXPECT_FALSE(MailBox());
}

TEST_F(MailTest, ARowShowsWhetherItsMailIsReadAndBringsAttachments)
{
	// Read and still carrying an attachment, so the row has to choose between two pictures: the
	// read one wins over the attachment one.
	Common::StPushInfo read = Mail(1, 2, {{1001, 1}});
	read.set_open(1);
	// 30 bytes; and 26 whose 18th byte falls inside a character.
	Common::StPushInfo longTitle = Mail(3, 2);
	longTitle.set_title("一二三四五六七八九十");
	Common::StPushInfo splitTitle = Mail(4, 2);
	splitTitle.set_title("ab一二三四五六七八");
	EmailPanel *box = Open(Box({read, Mail(2, 2, {{1001, 1}}), longTitle, splitTitle}));
	ASSERT_TRUE(box);
	eng::Widget *readRow = RowIn(box->getPlayerList(), 1);
	EXPECT_TRUE(Shows(readRow, "iv_status_des"));
	EXPECT_EQ(ImageIn(readRow, "iv_status_des"), EmailPanel::ReadImage);
	EXPECT_FALSE(Shows(readRow, "iv_status"));
	eng::Widget *unread = RowIn(box->getPlayerList(), 2);
	EXPECT_TRUE(Shows(unread, "iv_status_des")) << "attachments waiting";
	EXPECT_EQ(ImageIn(unread, "iv_status_des"), "ui/Email/fujian.png");
	EXPECT_TRUE(Shows(unread, "iv_status"));
	EXPECT_FALSE(Shows(RowIn(box->getPlayerList(), 3), "iv_status_des")) << "nothing attached, nothing read";
	// Ten characters of 3 bytes each; the first six fill exactly 18 bytes and the rest becomes
	// dots.
	EXPECT_EQ(TextIn(RowIn(box->getPlayerList(), 3), "iv_title"), "一二三四五六...");
	// Two letters and five characters take 17 bytes. The sixth would end at byte 20, so it is
	// dropped whole and not cut after its first byte.
	EXPECT_EQ(TextIn(RowIn(box->getPlayerList(), 4), "iv_title"), "ab一二三四五...");
}

TEST_F(MailTest, ReadingAMailOpensItsViewAndMarksItsRow)
{
	// Two different items, so that the spacing of the attachments and each one's own count can be
	// checked.
	Common::StPushInfo message = Mail(5, 2, {{1001, 2}, {1016, 5}});
	message.set_content("明天切磋？");
	EmailPanel *box = Open(Box({message, Mail(6, 1)}));
	ASSERT_TRUE(box);

	// Refused: nothing opens, nothing is marked.
	EXPECT_FALSE(Read(box->getPlayerList(), 5, Done(EnyuanLogic::ReadMail, 1)));
	// The request did go out; it is the refusal that keeps the view shut and the mail unread.
	ASSERT_TRUE(LastOperation());
	EXPECT_EQ(LastOperation()->mailop(), EnyuanLogic::ReadMail);
	EXPECT_EQ(LastOperation()->mailidx(), 5u);
	EXPECT_EQ(PlayerCard::GetAttribute()->FindEmail(5)->open, 0u);
	EXPECT_TRUE(Shows(RowIn(box->getPlayerList(), 5), "iv_status"));
	EXPECT_EQ(notice(), lang("ACTION_FAILED"));
	// Steps past the refusal's notice before the second try.
	stepSeconds(1.1);

	ReviewEmail *view = Read(box->getPlayerList(), 5, Done(EnyuanLogic::ReadMail));
	ASSERT_TRUE(view);
	EXPECT_EQ(view->getZOrder(), 100);
	// The held mail and its row change together: the record turns to read, and the row swaps its
	// picture and drops the unread mark.
	EXPECT_EQ(PlayerCard::GetAttribute()->FindEmail(5)->open, 1u);
	EXPECT_EQ(ImageIn(RowIn(box->getPlayerList(), 5), "iv_status_des"), EmailPanel::ReadImage);
	EXPECT_FALSE(Shows(RowIn(box->getPlayerList(), 5), "iv_status"));
	eng::Widget *root = view->getRoot();
	EXPECT_EQ(TextIn(root, "ta_content"), "明天切磋？");
	EXPECT_EQ(TextIn(root, "lb_title_content"), "t5");
	EXPECT_EQ(TextIn(root, "lb_time"), util::timetodate(1700000005));
	// The sender's head card, framed by its quality.
	EXPECT_TRUE(Shows(root, "iv_head"));
	EXPECT_EQ(ImageIn(root, "iv_head"), "icon/cards/head2001.png");
	// The expected frame is worked out from the card's configured quality, so the check follows
	// the card data.
	EXPECT_EQ(ImageIn(root, "iv_head_frame"),
		CardLooks::GetIconFramePath(static_cast<int>(CardsItemConfig::GetInstance()->FindCards(2001).quality)));
	EXPECT_TRUE(Offered(root, "btn_reply")) << "a player's mail can be answered";

	// Two attachments, 100 apart from x 32.
	EXPECT_EQ(Attachments(view).size(), 6u);
	// What each attachment should look like, with x as 32 + 100 * i: 32 for the first and 132 for
	// the second.
	struct Drawn
	{
		uint32_t item;
		uint32_t count;
		float x;
	} drawn[] = {{1001, 2, 32}, {1016, 5, 132}};
	for(size_t i = 0; i < std::size(drawn); ++i)
	{
		SCOPED_TRACE(i);
		const CailiaoItem item = CailiaoItemsConfig::GetInstance()->FindItem(drawn[i].item);
		const std::string place = std::to_string(i);
		eng::Widget *frame = In(root, "frame_fujian_" + place);
		eng::Widget *picture = In(root, "icon_fujian_" + place);
		eng::Widget *label = In(root, "label_fujian_" + place);
		// Ends the test before a missing widget is dereferenced below.
		ASSERT_TRUE(frame && picture && label);
		EXPECT_EQ(frame->getPosition(), eng::Vec2(drawn[i].x, 60));
		EXPECT_EQ(frame->getSize(), eng::Size(70, 70));
		EXPECT_EQ(frame->getDisplayImage(), "ui/common/frame_bottom.png");
		EXPECT_EQ(picture->getPosition(), eng::Vec2(drawn[i].x, 60));
		EXPECT_GT(picture->getZOrder(), frame->getZOrder()) << "in front of its frame";
		EXPECT_EQ(picture->getDisplayImage(), "icon/cailiao/" + item.icon + ".png");
		EXPECT_EQ(label->getPosition(), eng::Vec2(drawn[i].x, 15));
		EXPECT_EQ(TextIn(root, "label_fujian_" + place), item.name + ":X" + std::to_string(drawn[i].count));
	}
	EXPECT_TRUE(Offered(root, "btn_liqu"));

	// The reply writes back to the sender.
	tap("btn_reply");
	ASSERT_TRUE(FindPanel<LeaveMessage>(LAYER_LEAVE_MESSAGE));
	// Mail gives a type 2 mail the sender 300 + idx, so mail 5 is answered to 305.
	EXPECT_EQ(FindPanel<LeaveMessage>(LAYER_LEAVE_MESSAGE)->getRoleid(), 305u);
	// This tap closes the message panel lying on top. The mail view under it stays, and the same
	// button name closes that one further down.
	tap("btn_close");
	EXPECT_FALSE(FindPanel<LeaveMessage>(LAYER_LEAVE_MESSAGE));
	EXPECT_TRUE(View());

	// A system mail from nobody: no head, no reply, nothing to take.
	tap("btn_close");
	EXPECT_FALSE(View());
	tap("btn_system");
	// Mail 6 has type 1, so its sender and icon are zero and its item list is empty.
	view = Read(box->getSystemList(), 6, Done(EnyuanLogic::ReadMail));
	ASSERT_TRUE(view);
	EXPECT_FALSE(Shows(view->getRoot(), "iv_head"));
	EXPECT_FALSE(Shows(view->getRoot(), "iv_head_frame"));
	EXPECT_FALSE(Offered(view->getRoot(), "btn_reply"));
	EXPECT_FALSE(Offered(view->getRoot(), "btn_liqu"));
	EXPECT_TRUE(Attachments(view).empty());
}

TEST_F(MailTest, TakenAttachmentsReachTheBagOnce)
{
	Common::StItemObj held;
	held.set_uid(31);
	held.set_id(1001);
	held.set_num(5);
	// The bag starts with one stack of five, so the test covers both a stack that grows and one
	// that is new.
	BagLogic::GetInstance()->initCaliao({held});
	EmailPanel *box = Open(Box({Mail(4, 1, {{1001, 2}, {1016, 5}})}));
	ASSERT_TRUE(box);
	tap("btn_system");
	ReviewEmail *view = Read(box->getSystemList(), 4, Done(EnyuanLogic::ReadMail));
	ASSERT_TRUE(view);

	// The reply lists what was gained, not the new totals: uid 31 goes from 5 to 5 + 2 = 7, while
	// uid 40 is not held yet and starts at 5.
	Common::MsgMailOperateRsp taken = Done(EnyuanLogic::TakeAttachments);
	Common::StItemObj *energy = taken.add_item_s();
	energy->set_uid(31);
	energy->set_id(1001);
	energy->set_num(2);
	Common::StItemObj *stones = taken.add_item_s();
	stones->set_uid(40);
	stones->set_id(1016);
	stones->set_num(5);
	answer(Common::MSG_MAIL_OPERATE_REQ, Common::MSG_MAIL_OPERATE_RSP, taken);
	tap("btn_liqu");
	exchange();
	ASSERT_TRUE(LastOperation());
	EXPECT_EQ(LastOperation()->mailop(), EnyuanLogic::TakeAttachments);
	EXPECT_EQ(LastOperation()->mailidx(), 4u);
	// A reference to the live map, so the checks after the repeated reply read the bag as it is
	// then and not a copy from before.
	const std::map<uint32_t, Cailiao> &bag = PlayerCard::GetAttribute()->cailiaoMap;
	ASSERT_TRUE(bag.count(31) && bag.count(40));
	EXPECT_EQ(bag.at(31).num, 7u);
	EXPECT_EQ(bag.at(40).num, 5u);
	EXPECT_EQ(notice(), lang("LINGQU_SUCCEED"));
	EXPECT_FALSE(Offered(view->getRoot(), "btn_liqu")) << "the take button goes";
	EXPECT_TRUE(Attachments(view).empty());
	EXPECT_TRUE(PlayerCard::GetAttribute()->FindEmail(4)->rewards.empty());

	// Nothing more to take: nothing is sent, and the same reply once more
	// files nothing.
	server.clearRequests();
	social().RequestLiquMailReward(4);
	EXPECT_EQ(exchange(), std::vector<int>{});
	// Set by hand, because no request went out to set it. Without it the reply could be dropped as
	// answering another operation, and the check would say nothing about taking twice.
	social().pendingMailOp = EnyuanLogic::TakeAttachments;
	social().RequestLeaveMessageResult(taken);
	EXPECT_EQ(bag.at(31).num, 7u);
	EXPECT_EQ(bag.at(40).num, 5u);
}

TEST_F(MailTest, ADeletionTakesTheRowAwayOnlyWhenTheServerDeletedIt)
{
	// Five system mails to close up after a deletion, and one player mail that must not be touched
	// by it.
	EmailPanel *box = Open(Box({Mail(1, 1), Mail(2, 1), Mail(3, 1), Mail(4, 1), Mail(5, 1), Mail(8, 2)}));
	ASSERT_TRUE(box);
	tap("btn_system");
	// The delete button belongs to the mail view, so the mail has to be read first.
	ASSERT_TRUE(Read(box->getSystemList(), 2, Done(EnyuanLogic::ReadMail)));

	// Refused: the mail, its row and its view stay.
	answer(Common::MSG_MAIL_OPERATE_REQ, Common::MSG_MAIL_OPERATE_RSP, Done(EnyuanLogic::DeleteMail, 1));
	tap("btn_deletemail");
	exchange();
	ASSERT_TRUE(LastOperation());
	EXPECT_EQ(LastOperation()->mailop(), EnyuanLogic::DeleteMail);
	EXPECT_EQ(LastOperation()->mailidx(), 2u);
	// Nothing may be removed on the strength of the tap alone; the record, the row and the view
	// all wait for the server's yes.
	EXPECT_TRUE(PlayerCard::GetAttribute()->FindEmail(2));
	EXPECT_TRUE(RowIn(box->getSystemList(), 2));
	EXPECT_TRUE(View());
	EXPECT_EQ(notice(), lang("ACTION_FAILED"));
	stepSeconds(1.1);

	answer(Common::MSG_MAIL_OPERATE_REQ, Common::MSG_MAIL_OPERATE_RSP, Done(EnyuanLogic::DeleteMail));
	tap("btn_deletemail");
	exchange();
	EXPECT_FALSE(PlayerCard::GetAttribute()->FindEmail(2));
	EXPECT_FALSE(View());
	EXPECT_EQ(notice(), lang("DEL_SUCCEED"));
	const std::vector<eng::Widget *> rows = Rows(box->getSystemList());
	ASSERT_EQ(rows.size(), 4u);
	// Mail 2 leaves from the middle, so mails 3, 4 and 5 each move one place to the left.
	const uint32_t left[] = {1, 3, 4, 5};
	for(size_t i = 0; i < rows.size(); ++i)
	{
		EXPECT_EQ(rows[i]->getName(), "emilitem_" + std::to_string(left[i]));
		EXPECT_FLOAT_EQ(rows[i]->getPositionX(), 240.0f * float(i)) << "closed up";
	}
	// Four rows of 240 make 960, still wider than the list's own 920.
	EXPECT_EQ(box->getSystemList()->getInnerContainerSize(), eng::Size(960, 480));
	EXPECT_EQ(Rows(box->getPlayerList()).size(), 1u);
}

TEST_F(MailTest, AReplyToAnotherOperationThanTheOneAskedIsIgnored)
{
	EmailPanel *box = Open(Box({Mail(1, 1), Mail(2, 1)}));
	ASSERT_TRUE(box);
	tap("btn_system");
	// A deletion's reply while a read was asked: nothing is deleted, nothing opens.
	EXPECT_FALSE(Read(box->getSystemList(), 1, Done(EnyuanLogic::DeleteMail)));
	EXPECT_TRUE(PlayerCard::GetAttribute()->FindEmail(1));
	EXPECT_TRUE(RowIn(box->getSystemList(), 1));
	EXPECT_EQ(PlayerCard::GetAttribute()->FindEmail(1)->open, 0u);
	// Ignored in silence, unlike a refusal, which shows a notice.
	EXPECT_EQ(notice(), "");
	// A reply with no kind at all.
	Common::MsgMailOperateRsp bare;
	// The result says success and the pending operation is a read, so only the absent kind can
	// stop the view from opening.
	bare.set_ret(0);
	social().pendingMailOp = EnyuanLogic::ReadMail;
	social().RequestLeaveMessageResult(bare);
	EXPECT_FALSE(View());

	// The ignored replies must not leave the logic stuck: a matching one still opens the next
	// mail.
	EXPECT_TRUE(Read(box->getSystemList(), 2, Done(EnyuanLogic::ReadMail)));
}

TEST_F(MailTest, ARowOfAMailNoLongerHeldAsksNothing)
{
	EmailPanel *box = Open(Box({Mail(1, 2)}));
	ASSERT_TRUE(box);
	// Removed behind the panel's back, so its row is still there to be tapped although the mail is
	// gone.
	PlayerCard::GetAttribute()->RemoveEmail(1);
	server.clearRequests();
	tapOn(In(RowIn(box->getPlayerList(), 1), "btn_review"));
	EXPECT_EQ(exchange(), std::vector<int>{});
}

/*
 * Shows one mail from its own copy and passes the player's choices on. The copy is stored first,
 * then initWithTag writes its text, the sender's head and the attachments into the layout. Delete
 * and take go to EnyuanLogic as requests carrying the mail's idx and change no widget themselves;
 * AttachmentsTaken, called later, empties the copy's rewards and redraws. Replying opens
 * LeaveMessage for the sender.
 */
#include "Classes/social/ReviewEmail.h"

#include "Classes/core/CailiaoItemsConfig.h"
#include "Classes/core/CardLooks.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/LayoutFill.h"
#include "Classes/core/ResPaths.h"
#include "Classes/core/util.h"
#include "Classes/social/LeaveMessage.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLayer.h"

namespace {

using LayoutFill::OnTap;
using LayoutFill::Offer;
using LayoutFill::SetImage;
using LayoutFill::SetText;

// The widget holding the attachments drawn in "iv_fujian", which goes with
// them once they are taken.
constexpr const char *AttachmentsName = "fujian_items";
// Together with a non-zero fromid, this type is what makes the reply button available.
constexpr uint32_t PlayerMail = 2;

} // namespace

eng::RefPtr<ReviewEmail> ReviewEmail::create(const PushInfo &mail)
{
	// As CommonLayer::createWithTag, with the mail handed over first.
	ReviewEmail *view = new ReviewEmail();
	// Has to come before initWithTag, which reads the mail for the texts, the reply button and the
	// attachments.
	view->SetPushInfo(mail);
	if(!view->initWithTag(LAYER_REVIEW_EMAIL))
	{
		// The view has not been handed to autorelease yet, so a failed one is released by hand.
		view->release();
		return nullptr;
	}
	view->autorelease();
	return eng::RefPtr<ReviewEmail>(view);
}

ReviewEmail::ReviewEmail() = default;
ReviewEmail::~ReviewEmail() = default;

bool ReviewEmail::initWithTag(int tag)
{
	if(!CommonLayer::initWithTag(tag))
		return false;
	root = LayoutFill::Load<eng::Widget>(guiLayer, LayoutFile);
	if(!root)
		return true;
	OnTap(root, "btn_close", [this](eng::Widget *sender) { OnClose(sender); });
	OnTap(root, "btn_deletemail", [this](eng::Widget *sender) { DeleteEmail(sender); });
	OnTap(root, "btn_liqu", [this](eng::Widget *sender) { LiqueReward(sender); });
	// A player's mail can be answered; the system's cannot.
	Offer(OnTap(root, "btn_reply", [this](eng::Widget *sender) { Reply(sender); }),
		mail.type == PlayerMail && mail.fromid != 0);

	SetText(root, "ta_content", mail.content);
	SetText(root, "lb_title_content", mail.title);
	SetText(root, "lb_time", util::timetodate(static_cast<long>(mail.time)));
	eng::log("%i", static_cast<int>(mail.time));

	// An icon above 1 is the sender's head card.
	if(mail.icon > 1)
	{
		// The card row supplies only the frame's quality. The head picture is named by the icon
		// number itself, so an icon of 205 loads icon/cards/head205.png.
		const CardsItem head = CardsItemConfig::GetInstance()->FindCards(mail.icon);
		SetImage(root, "iv_head_frame", CardLooks::GetIconFramePath(static_cast<int>(head.quality)));
		SetImage(root, "iv_head", "icon/cards/head" + util::toString(mail.icon) + ".png");
		// Nothing else here switches these two on, so for an icon of 0 or 1 they stay as the
		// layout has them.
		for(const char *name : {"iv_head_frame", "iv_head"})
			if(eng::Widget *widget = eng::findWidget<eng::Widget>(root, name))
				widget->setVisible(true);
	}
	ShowAttachments();
	return true;
}

// Runs when the view is built and again after the attachments are taken. With no rewards it adds
// nothing and only withdraws the take button.
void ReviewEmail::ShowAttachments()
{
	eng::Widget *holder = eng::findWidget<eng::Widget>(root, "iv_fujian");
	if(holder && !mail.rewards.empty())
	{
		// One named parent for all the pieces lets AttachmentsTaken remove them in a single call.
		eng::RefPtr<eng::Widget> items = eng::Widget::create();
		items->setName(AttachmentsName);
		holder->addChild(items);
		for(size_t i = 0; i < mail.rewards.size(); ++i)
		{
			const RewardInfo &reward = mail.rewards[i];
			const CailiaoItem item = CailiaoItemsConfig::GetInstance()->FindItem(reward.id);
			// Centres run 32, 132, 232 and so on: the third attachment has i = 2, which gives 100
			// * 2 + 32 = 232.
			const float x = AttachmentStep * static_cast<float>(i) + AttachmentX;
			// Named by place, as the screen lists them.
			const std::string place = util::toString(static_cast<unsigned int>(i));
			eng::RefPtr<eng::ImageView> frame = eng::ImageView::create(AttachmentFrame);
			frame->setName("frame_fujian_" + place);
			// Scale-nine stretching lets the frame picture fill the 70 by 70 square without
			// distorting its corners.
			frame->setScale9Enabled(true);
			frame->setSize(eng::Size(AttachmentSide, AttachmentSide));
			frame->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
			frame->setPosition(x, AttachmentY);
			items->addChild(frame);
			eng::RefPtr<eng::ImageView> picture =
				eng::ImageView::create(ResPaths::CailiaoIconFolder + item.icon + ".png");
			picture->setName("icon_fujian_" + place);
			picture->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
			picture->setPosition(x, AttachmentY);
			// Added at z 1 to stay above the frame, which is centred on the same point.
			items->addChild(picture, 1);
			eng::RefPtr<eng::Text> label =
				eng::Text::create(item.name + ":X" + util::toString(reward.num), std::string(), AttachmentFontSize);
			label->setName("label_fujian_" + place);
			label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
			label->setPosition(x, AttachmentLabelY);
			items->addChild(label, 1);
		}
	}
	// Nothing to take, no button to take it.
	Offer(eng::findWidget<eng::Widget>(root, "btn_liqu"), !mail.rewards.empty());
}

void ReviewEmail::AttachmentsTaken()
{
	// Cleared before the redraw below, which would otherwise build the same attachments again and
	// keep the take button.
	mail.rewards.clear();
	if(eng::Widget *items = eng::findWidget<eng::Widget>(root, AttachmentsName))
		items->removeFromParent();
	ShowAttachments();
}

void ReviewEmail::DeleteEmail(eng::Widget *)
{
	EnyuanLogic::GetInstance()->RequestDeleteMail(mail.idx);
}

void ReviewEmail::LiqueReward(eng::Widget *)
{
	// Only asks: the attachments stay on screen until AttachmentsTaken is called.
	EnyuanLogic::GetInstance()->RequestLiquMailReward(mail.idx);
}

void ReviewEmail::Reply(eng::Widget *)
{
	LeaveMessage::OpenFor(mail.fromid);
}

void ReviewEmail::OnClose(eng::Widget *)
{
	// May free the panel: the last thing done.
	closeLayer();
}

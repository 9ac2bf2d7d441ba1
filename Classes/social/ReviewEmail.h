#pragma once

#include "Classes/core/CommonLayer.h"
#include "Classes/core/PushInfo.h"
#include "Classes/social/EnyuanLogic.h"
#include "engine/base/RefPtr.h"

namespace eng {
class Widget;
}

// One mail opened for reading, registered under 1010 while open, over the
// mail box: its title, time, text, the sender's head for a player's mail,
// its attachments with the button that takes them (gone once taken), the
// delete button, and for a player's mail a reply that writes back to the
// sender. It shows the mail as it was handed over. Attachment i is drawn as
// "frame_fujian_i", "icon_fujian_i" and "label_fujian_i", 100 apart.
class ReviewEmail : public CommonLayer, public MailView
{
public:
	static constexpr const char *LayoutFile = "reviewemail.json";
	static constexpr const char *AttachmentFrame = "ui/common/frame_bottom.png";
	static constexpr float AttachmentStep = 100;
	static constexpr float AttachmentX = 32;
	static constexpr float AttachmentY = 60;
	static constexpr float AttachmentLabelY = 15;
	static constexpr float AttachmentSide = 70;
	static constexpr float AttachmentFontSize = 18;

	// A mail view of `mail`, built (SetPushInfo, then initWithTag under
	// 1010) and autoreleased; null when that fails.
	static eng::RefPtr<ReviewEmail> create(const PushInfo &mail);

	ReviewEmail();
	~ReviewEmail() override;

	// Before initWithTag: the mail to show.
	void SetPushInfo(const PushInfo &mail) { this->mail = mail; }
	bool initWithTag(int tag);

	// Called by the social logic once the attachments are in the bag.
	void AttachmentsTaken() override;

	// Widget handlers.
	void OnClose(eng::Widget *sender);
	void DeleteEmail(eng::Widget *sender);
	void LiqueReward(eng::Widget *sender);
	void Reply(eng::Widget *sender);

	eng::Widget *getRoot() const { return root; }
	const PushInfo &getMail() const { return mail; }

private:
	void ShowAttachments();

	eng::RefPtr<eng::Widget> root;
	PushInfo mail;
};

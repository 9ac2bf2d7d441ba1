/*
 * Opens a writer for a message to one role and passes the typed text to EnyuanLogic. OpenFor
 * builds the panel and sets the role before the panel joins the running scene. The text that is
 * sent comes from the label that mirrors the input field, not from the field itself.
 */
#include "Classes/social/LeaveMessage.h"

#include "Classes/core/LayerTags.h"
#include "Classes/social/EnyuanLogic.h"
#include "Classes/core/LayoutFill.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/WidgetLayer.h"

bool LeaveMessage::OpenFor(uint32_t roleid)
{
	eng::Scene *scene = eng::Director::getInstance().getRunningScene();
	// Without a running scene there is nothing to attach the panel to, so none is made.
	eng::RefPtr<LeaveMessage> writer = scene ? createWithTag<LeaveMessage>(LAYER_LEAVE_MESSAGE) : nullptr;
	if(!writer)
		return false;
	writer->setRoleid(roleid);
	scene->addChild(writer.get(), PanelZ);
	return true;
}

LeaveMessage::LeaveMessage() = default;
LeaveMessage::~LeaveMessage() = default;

bool LeaveMessage::initWithTag(int tag)
{
	if(!CommonLayer::initWithTag(tag))
		return false;
	root = LayoutFill::Load<eng::Widget>(guiLayer, LayoutFile);
	if(!root)
		return true;
	// In the middle of the screen.
	root->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
	root->setPosition(winSize.width / 2, winSize.height / 2);

	content = eng::findWidget<eng::Text>(root, "ta_content");
	if(auto *field = eng::findWidget<eng::TextField>(root, "input_content"))
		field->addEventListener(
			[this](eng::TextField *sender, eng::TextFieldEvent event) { textFieldEvent(sender, event); });
	LayoutFill::OnTap(root, "btn_close", [this](eng::Widget *sender) { OnClose(sender); });
	auto send = [this](eng::Widget *sender) { SendLeaveMessage(sender); };
	if(eng::Widget *button = LayoutFill::OnTap(root, "btn_sendmessage", send))
		button->setTouchEnabled(true);
	return true;
}

void LeaveMessage::textFieldEvent(eng::TextField *sender, eng::TextFieldEvent event)
{
	// Gaining the focus changes no text, so that event is passed over. The others copy the whole
	// field, which carries deletions over as well.
	if(event == eng::TextFieldEvent::attachWithIME || !sender || !content)
		return;
	content->setText(sender->getText());
}

// Without the label an empty text is handed over, and judging it is left to EnyuanLogic.
void LeaveMessage::SendLeaveMessage(eng::Widget *)
{
	// The panel stays until the reply says the message went.
	EnyuanLogic::GetInstance()->RequestLeaveMessage(roleid, content ? content->getText() : std::string());
}

void LeaveMessage::OnClose(eng::Widget *)
{
	// May free the panel: the last thing done.
	closeLayer();
}

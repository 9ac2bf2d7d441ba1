#pragma once

#include "Classes/core/CommonLayer.h"
#include "engine/base/RefPtr.h"

#include <cstdint>

namespace eng {
class Text;
class TextField;
class Widget;
enum class TextFieldEvent;
} // namespace eng

// The message writer, registered under 1009 while open, over the friends
// panel or the mail view: a text field whose text "ta_content" follows as
// the player types, and a send button that hands the text to the social
// logic (which trims and checks it). The reply of a sent message closes it.
class LeaveMessage : public CommonLayer
{
public:
	static constexpr const char *LayoutFile = "leavemessage.json";
	static constexpr int PanelZ = 1000;

	// A writer to `roleid` over whatever the running scene shows; false when
	// it cannot be built.
	static bool OpenFor(uint32_t roleid);

	LeaveMessage();
	~LeaveMessage() override;

	bool initWithTag(int tag);
	// The role the message goes to.
	void setRoleid(uint32_t roleid) { this->roleid = roleid; }
	uint32_t getRoleid() const { return roleid; }

	void textFieldEvent(eng::TextField *sender, eng::TextFieldEvent event);
	void SendLeaveMessage(eng::Widget *sender);
	void OnClose(eng::Widget *sender);

	eng::Widget *getRoot() const { return root; }

private:
	eng::RefPtr<eng::Widget> root;
	eng::RefPtr<eng::Text> content;
	uint32_t roleid = 0;
};

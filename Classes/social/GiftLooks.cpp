/*
 * Switches claim buttons on or off and shortens texts to a byte limit.
 */
#include "Classes/social/GiftLooks.h"

#include "Classes/core/util.h"
#include "engine/ui/Widget.h"


namespace GiftLooks {

void SetClaimable(eng::Widget *button, bool claimable)
{
	if(!button)
		return;
	button->setBright(claimable);
	button->setEnabled(claimable);
	button->setTouchEnabled(claimable);
}

std::string Cut(const std::string &text, size_t bytes)
{
	if(text.size() <= bytes)
		return text;
	// With a limit of 99, a three-byte character starting at offset 98 is dropped whole.
	return text.substr(0, util::characterStart(text, bytes));
}

} // namespace GiftLooks

#include "Classes/social/GiftLooks.h"

#include "Classes/core/util.h"
#include "engine/ui/Widget.h"

#include <limits>

namespace GiftLooks {

void SetClaimable(eng::Widget *button, bool claimable)
{
	if(!button)
		return;
	button->setBright(claimable);
	button->setEnabled(claimable);
	button->setTouchEnabled(claimable);
}

uint32_t Raised(uint32_t held, uint32_t granted)
{
	const uint32_t room = std::numeric_limits<uint32_t>::max() - held;
	return granted > room ? std::numeric_limits<uint32_t>::max() : held + granted;
}

std::string Cut(const std::string &text, size_t bytes)
{
	if(text.size() <= bytes)
		return text;
	return text.substr(0, util::characterStart(text, bytes));
}

} // namespace GiftLooks

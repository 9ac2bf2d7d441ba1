#pragma once

#include "Classes/core/Hub.h"

// The hub as a feature sees it through Hub, for the suites that do not link
// the hub itself: the Hub's widget layer that panels hide and show and
// widget panels join, no layout and no switches, counting the top-bar
// refreshes replies ask for.
class StandInHub : public Hub
{
public:
	void showInfo() override { ++refreshes; }
	eng::Layout *getMainLayout() const override { return nullptr; }
	void RemoveRewardpic() override {}

	int refreshes = 0;
};

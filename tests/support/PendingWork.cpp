/*
 * Asks the HTTP client and the waiting manager for their live counts and keeps no count itself.
 */
#include "tests/support/PendingWork.h"

#include "Classes/core/WaittingManager.h"
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

size_t PendingWork::Requests()
{
	return eng::HttpClient::getInstance().getPendingCount();
}

size_t PendingWork::Indicators()
{
	return WaittingManager::share_waitting_manage()->pending_count();
}

void PendingWork::ExpectNone()
{
	// EXPECT, not ASSERT, so both counts are checked and reported.
	EXPECT_EQ(Requests(), 0u) << "the test left requests in flight";
	EXPECT_EQ(Indicators(), 0u) << "the test left waiting indicators up";
}

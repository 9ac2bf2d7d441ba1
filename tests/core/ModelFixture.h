#pragma once

#include "Classes/core/CailiaoItemsConfig.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/PlayerCard.h"
#include "tests/core/TableFixture.h"

// A new player over the small "tables" fixture: card kinds 1001 and 1002,
// equipment kinds 3001 and 3002, item kinds 1001 and 1002.
class ModelFixture : public TableFixture
{
protected:
	void SetUp() override
	{
		TableFixture::SetUp();
		UseFixture("tables");
		ASSERT_TRUE(CardsItemConfig::GetInstance()->init());
		ASSERT_TRUE(GoodsItemsConfig::GetInstance()->init());
		ASSERT_TRUE(CailiaoItemsConfig::GetInstance()->init());
	}

	PlayerCard &player = *PlayerCard::GetAttribute();
};

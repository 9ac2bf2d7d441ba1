#include "Classes/battle/BattleFeature.h"

#include "Classes/battle/BattleEntry.h"
#include "Classes/battle/FSGameOverPanel.h"
#include "Classes/battle/FightScene.h"
#include "Classes/core/BattleStart.h"
#include "Classes/core/HubLinks.h"

namespace BattleFeature {

void AddReplyRows(NetManager &)
{
	// The one request a battle sends, the tutorial step, has no reply handler.
}

void Link(HubLinks &links)
{
	links.SetBattleEntry([](BattleStart start) { return BattleEntry::Start(start); });
	FightScene::SetResultPanelFactory([](const FightScene &battle) {
		return eng::RefPtr<eng::Node>(FSGameOverPanel::create(battle));
	});
}

void Reset()
{
	FightScene::DetachShared();
	FightScene::SetResultPanelFactory(nullptr);
}

} // namespace BattleFeature

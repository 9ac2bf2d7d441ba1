#include "Classes/core/CoreState.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/BagLogic.h"
#include "Classes/core/HubLinks.h"
#include "Classes/core/JniFunctions.h"
#include "Classes/core/LayerManager.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/NewPlayer.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/SystemLayer.h"
#include "Classes/core/TableLoader.h"
#include "Classes/core/TableRegistry.h"
#include "Classes/core/WaittingManager.h"

void CoreState::Reset()
{
	// The loader thread writes the tables: it finishes before they are emptied.
	TableLoader::GetInstance()->Wait();

	WaittingManager::Destroy();
	SystemLayer::Destroy();
	LayerManager::Destroy();
	NetManager::Destroy();
	HubLinks::Destroy();
	NewPlayer::Reset();
	PlayerCard::Destroy();
	BagLogic::Destroy();
	AppDelegate::isAbleMusic = true;
	// Dialogs still waiting for the platform's answer.
	g_lstContents.clear();

	TableRegistry::DestroyAll();
}

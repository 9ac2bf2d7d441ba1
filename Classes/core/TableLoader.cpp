#include "Classes/core/TableLoader.h"

#include "Classes/core/TableRegistry.h"

TableLoader *TableLoader::GetInstance()
{
	static TableLoader instance;
	return &instance;
}

TableLoader::~TableLoader()
{
	// A thread still running at exit would end the process; it finishes first.
	Wait();
}

void TableLoader::LoadAll()
{
	TableRegistry::LoadAll(TableThread::Loader);
}

void TableLoader::Start()
{
	if(thread.joinable())
		return;
	thread = std::thread(LoadAll);
}

void TableLoader::Wait()
{
	// Joining is what makes the tables' contents visible here.
	if(thread.joinable())
		thread.join();
}

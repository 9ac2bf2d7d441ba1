/*
 * Turns a server stack record into a Cailiao, joining in the item table's texts by item id.
 */
#include "Classes/core/Cailiao.h"

#include "Classes/core/CailiaoItemsConfig.h"

#include "Data.Struct.pb.h"

Cailiao StackOf(const Common::StItemObj &record)
{
	Cailiao stack;
	stack.paseMsg(record);
	return stack;
}

void Cailiao::paseMsg(const Common::StItemObj &msg)
{
	uid = msg.uid();
	id = msg.id();
	num = msg.num();
	color = msg.color();
	exptime = msg.exptime();

	// Needs id set first; an unknown id yields empty texts, which overwrite those of an earlier
	// record.
	CailiaoItem row = CailiaoItemsConfig::GetInstance()->FindItem(id);
	name = row.name;
	info = row.info;

	// Only the last parameter counts; a stack without any keeps 0 and 0.
	pid = 0;
	pval = 0;
	const int params = msg.param_size();
	if(params > 0)
	{
		const Common::StItemParam &last = msg.param(params - 1);
		pid = last.pid();
		pval = last.pval();
	}
}

/*
 * Compares the schema compiled into the program with fixed figures: the serialised size of three
 * descriptors, and the counts, imports and positions of their declarations. Each descriptor is
 * reached both by file name in the generated pool and through a generated type, and the two routes
 * must end at the same object.
 */
#include "Cmd.CS.pb.h"
#include "Cmd.Type.pb.h"
#include "Data.Struct.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <string>

namespace
{

using google::protobuf::DescriptorPool;
using google::protobuf::FileDescriptor;
using google::protobuf::FileDescriptorProto;

// CopyTo leaves out source locations, so comments and layout in a .proto do not change the size,
// while a renamed field of another length does.
size_t SerialisedSize(const FileDescriptor *file)
{
	FileDescriptorProto proto;
	file->CopyTo(&proto);
	return proto.SerializeAsString().size();
}

} // namespace

// The server was built against these exact descriptors: their sizes pin every
// name, number, label, type and the order of declaration at once.
TEST(Schema, RegisteredDescriptorsHaveTheServerSizes)
{
	struct Case
	{
		const char *file;
		const FileDescriptor *viaClass;
		size_t bytes;
	};
	const Case cases[] = {
	    {"Cmd.Type.proto", Common::EnumCsCmdType_descriptor()->file(), 3377},
	    {"Data.Struct.proto", Common::StUserBase::descriptor()->file(), 4167},
	    {"Cmd.CS.proto", Common::MsgClinetRegister::descriptor()->file(), 8860},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.file);
		const FileDescriptor *file = DescriptorPool::generated_pool()->FindFileByName(c.file);
		ASSERT_NE(file, nullptr);
		EXPECT_EQ(file, c.viaClass);
		EXPECT_EQ(file->package(), "Common");
		EXPECT_EQ(SerialisedSize(file), c.bytes);
	}
}

TEST(Schema, FilesHoldTheirDeclarationsInOrder)
{
	const FileDescriptor *types = Common::EnumCsCmdType_descriptor()->file();
	const FileDescriptor *records = Common::StUserBase::descriptor()->file();
	const FileDescriptor *bodies = Common::MsgClinetRegister::descriptor()->file();

	EXPECT_EQ(types->enum_type_count(), 1);
	EXPECT_EQ(types->message_type_count(), 0);
	EXPECT_EQ(Common::EnumCsCmdType_descriptor()->value_count(), 123);
	EXPECT_EQ(records->message_type_count(), 48);
	EXPECT_EQ(bodies->message_type_count(), 122);
	// Fatal, because dependency(1) below would be out of range with fewer imports.
	ASSERT_EQ(bodies->dependency_count(), 2);
	EXPECT_EQ(bodies->dependency(0), types);
	EXPECT_EQ(bodies->dependency(1), records);

	// Spot checks at both ends and at the out-of-order enum values.
	EXPECT_EQ(records->message_type(47)->name(), "StRankInfo");
	EXPECT_EQ(bodies->message_type(121)->name(), "MsgGetHuodongRsp");
	const google::protobuf::EnumDescriptor *ids = Common::EnumCsCmdType_descriptor();
	// index() is the place in declaration order, not the value: 3003 is declared right after 3051,
	// and 3226 right after 5001.
	EXPECT_EQ(ids->FindValueByNumber(3003)->index(), ids->FindValueByNumber(3051)->index() + 1);
	EXPECT_EQ(ids->FindValueByNumber(3226)->index(), ids->FindValueByNumber(5001)->index() + 1);
}

#pragma once

#include <memory>

namespace google
{
namespace protobuf
{
class Message;
}
} // namespace google

// Which message travels under which command id: the one place the transport
// and the test server look a body up, so neither repeats the pairing.
// A few ids carry no body at all; a few messages travel under no id.
class CommandBodies
{
  public:
	// The shared default instance of the body of `cmd`, or nullptr when the id
	// names no body. Never written through; use New for a message to fill.
	static const google::protobuf::Message *Prototype(int cmd);
	// A fresh, empty body for `cmd` owned by the caller; empty when the id names no body.
	static std::unique_ptr<google::protobuf::Message> New(int cmd);
};

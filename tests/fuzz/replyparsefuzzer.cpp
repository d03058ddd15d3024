// Reply bodies as the windows parse them: every reply message of the schema,
// chosen by the first byte, over the remaining bytes. A reply that parses must
// survive a write and a second parse unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>

namespace {
// The reply messages of the schema files named at build time (the schema
// library is linked in whole, so every file is registered).
std::vector<const google::protobuf::Message *> findReplyPrototypes()
{
    std::vector<const google::protobuf::Message *> prototypes;
    const google::protobuf::DescriptorPool *pool = google::protobuf::DescriptorPool::generated_pool();
    google::protobuf::MessageFactory *factory = google::protobuf::MessageFactory::generated_factory();
    std::istringstream files(BRINDLEX_REPLY_PROTO_FILES);
    for (std::string name; std::getline(files, name, ',');) {
        const google::protobuf::FileDescriptor *file = pool->FindFileByName(name);
        if (file == nullptr)
            std::abort(); // the harness would fuzz less than it claims
        for (int i = 0; i < file->message_type_count(); ++i)
            prototypes.push_back(factory->GetPrototype(file->message_type(i)));
    }
    return prototypes;
}

const std::vector<const google::protobuf::Message *> &replyPrototypes()
{
    static const std::vector<const google::protobuf::Message *> prototypes = findReplyPrototypes();
    return prototypes;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Malformed text fields are logged by the library; not here.
    google::protobuf::SetLogHandler(nullptr);
    if (replyPrototypes().empty())
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto &prototypes = replyPrototypes();
    const std::unique_ptr<google::protobuf::Message> reply(prototypes[data[0] % prototypes.size()]->New());
    const std::string body(reinterpret_cast<const char *>(data + 1), size - 1);
    if (!reply->ParseFromString(body))
        return 0;
    std::string written;
    if (!reply->SerializeToString(&written))
        std::abort();
    const std::unique_ptr<google::protobuf::Message> again(reply->New());
    if (!again->ParseFromString(written) || again->SerializeAsString() != written)
        std::abort();
    return 0;
}

#pragma once
// Brain files: a brain stored as JSON text, and read back.
//
// The text follows the brain's logical layout record by record: every record is an object with
// its stored fields by name in declared order, enumerations are numbers, identifier arrays are
// arrays of integers, each of the seven maps is {"keys": [...], "values": [...]}, and a node's
// attachment is stored in its class-neutral form (_type, _fieldNames and one array per field
// kind), so every attachment class is stored by the same code. Absent optional arrays are null.
// The writer's layout is canonical: storing a brain just read gives the text back byte for byte
// when that text was written by StoreBrain.
//
// Reading runs the load order of the model: all records first, then every node's
// OnAfterDeserialize (inner nodes included), then the brain's OnAfterDeserialize.
//
// Bad input never crashes or hangs the reader: the text is measured before it is parsed (size,
// nesting depth, elements per container), every field is checked for its type and range, and the
// reader collects every problem with the place it was found ("Actions.values[2].Name: ...").

#include "ai/model/Brain.h"
#include "platform/core/Status.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::ai {

class ClassRegistry;
class ObjectResolver;

// Limits on what the reader accepts; generous for authored brains (a 10,000-node brain is a few
// MiB), small enough that hostile input costs little.
inline constexpr std::size_t kMaxBrainFileBytes = std::size_t{64} << 20U;
inline constexpr std::size_t kMaxBrainNesting = 64;
inline constexpr std::size_t kMaxBrainContainerElements = 1'000'000;

struct BrainReadOptions {
    // Where stored class names are looked up; none: the process-wide registry.
    const ClassRegistry* Registry = nullptr;
    // Resolves stored object references; none: any reference is a problem.
    ObjectResolver* Objects = nullptr;
    // Names the text in load errors (a file name).
    std::string Source = "brain";
};

// The brain read and every problem met on the way, in the order found. The brain is only worth
// using when there are no problems.
struct BrainReading {
    std::unique_ptr<ai::Brain> Brain;
    std::vector<std::string> Problems;
};

// Reads text fully, collecting every problem.
[[nodiscard]] BrainReading ReadBrain(std::string_view text, const BrainReadOptions& options);
// Reads text; refuses the brain on any problem with one error naming the source and the first
// problem, with the count of the others.
[[nodiscard]] platform::Result<std::shared_ptr<ai::Brain>> LoadBrain(std::string_view text,
                                                                     const BrainReadOptions& options);
// The text of a file, refused when it cannot be read or is larger than kMaxBrainFileBytes.
[[nodiscard]] platform::Result<std::string> ReadBrainText(const std::filesystem::path& file);
// ReadBrainText then LoadBrain; the source of errors is the file name.
[[nodiscard]] platform::Result<std::shared_ptr<ai::Brain>> LoadBrainFile(const std::filesystem::path& file,
                                                                         BrainReadOptions options);

// The canonical text of brain. Runs every node's OnBeforeSerialize first (which is why the brain
// is not const). Objects without a resolver, or that it cannot name, are stored as none.
[[nodiscard]] std::string StoreBrain(ai::Brain& brain, const ObjectResolver* objects = nullptr);

// The one-line error of a refused load: "<source>: <first> (and N more problems)".
[[nodiscard]] std::string DescribeProblems(std::string_view source, const std::vector<std::string>& problems);

} // namespace kestrel::ai

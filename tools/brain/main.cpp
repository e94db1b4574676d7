// kestrel-brain: checks, shows, draws and normalises brain files, lists the classes a brain may
// hold, and writes a brain built in code to a file. Exit status: 0 done and clean, 1 problems
// found (or a file could not be written), 2 bad command line.

#include "BrainViews.h"
#include "ai/kit/AIClasses.h"
#include "ai/kit/BrainCatalogue.h"
#include "ai/model/ClassRegistry.h"
#include "ai/storage/BrainCheck.h"
#include "ai/storage/BrainFile.h"
#include "ai/storage/BrainNodes.h"
#include "ai/storage/ObjectResolver.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fmt/format.h>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace kestrel::tools {

namespace {

constexpr int kClean = 0;
constexpr int kProblems = 1;
constexpr int kBadCommandLine = 2;

// A brain file read for the tool; references to objects are kept as they are written.
struct Opened {
    // Null when the file's text could not be read. A brain can also come with problems, so callers
    // look at both members.
    std::unique_ptr<ai::Brain> Brain;
    std::vector<std::string> Problems;
};

// Reads the text, then the brain. A failed read gives its message as the only problem; problems
// from parsing get the file name in front, so that lines stay distinct when many files are
// checked. The reader is handed a pointer to references, and callers declare that object before
// the brain so that it outlives it.
Opened Open(const std::string& file, ai::KeptReferences& references) {
    platform::Result<std::string> text = ai::ReadBrainText(file);
    if (!text) {
        return {nullptr, {text.Message()}};
    }
    ai::BrainReadOptions options;
    options.Objects = &references;
    options.Source = file;
    ai::BrainReading reading = ai::ReadBrain(text.Value(), options);
    for (std::string& problem : reading.Problems) {
        problem = fmt::format("{}: {}", file, problem);
    }
    return {std::move(reading.Brain), std::move(reading.Problems)};
}

// Opens a file for show, dot, svg: on problems, prints them and gives none.
std::unique_ptr<ai::Brain> OpenClean(const std::string& file, ai::KeptReferences& references) {
    Opened opened = Open(file, references);
    for (const std::string& problem : opened.Problems) {
        std::fprintf(stderr, "%s\n", problem.c_str());
    }
    // A single problem is enough to discard the brain, even if one was read, so a caller that gets
    // a brain knows it was read without complaint.
    return opened.Problems.empty() ? std::move(opened.Brain) : nullptr;
}

// Binary mode keeps line ends exactly as they are in the text. Opening already empties an existing
// file, so call this only once the full text is ready.
bool WriteFile(const std::string& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so the test has to come after it; a full disk may only show up
    // here.
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot be written\n", file.c_str());
        return false;
    }
    return true;
}

// Goes through all files even after a problem: if the second of three is bad, the third is still
// checked and the result is 1. Problems are this command's result and go to standard output,
// whereas OpenClean sends them to standard error.
int Check(const std::vector<std::string>& files) {
    int status = kClean;
    for (const std::string& file : files) {
        ai::KeptReferences references;
        Opened opened = Open(file, references);
        // CheckBrain only gets a brain that was read without problems; otherwise the reading
        // problems alone are reported.
        if (opened.Brain != nullptr && opened.Problems.empty()) {
            for (const std::string& finding : ai::CheckBrain(*opened.Brain)) {
                opened.Problems.push_back(fmt::format("{}: {}", file, finding));
            }
        }
        for (const std::string& problem : opened.Problems) {
            std::printf("%s\n", problem.c_str());
        }
        if (!opened.Problems.empty()) {
            status = kProblems;
        }
    }
    return status;
}

int Classes() {
    // Indexed by the number of type->Kind, so the order must follow that enumeration, and a new
    // kind needs an entry here.
    const char* const kinds[] = {"action", "expression", "extension"};
    for (const ai::ClassDescriptor* type : ai::ClassRegistry::Instance().Classes()) {
        const std::string folder = type->Folder.has_value() ? std::string(type->Folder->Folder) : std::string("-");
        std::printf("%s\t%s\t%s\n", kinds[static_cast<int>(type->Kind)],
                    ai::ClassRegistry::QualifiedName(*type).c_str(), folder.c_str());
    }
    return kClean;
}

// Each file goes through reading, a search for unregistered classes, storing to text and a
// comparison, and is written only at the end. A file that fails a step is skipped and sets the
// status, and the others are still handled.
int Format(const std::vector<std::string>& files) {
    int status = kClean;
    for (const std::string& file : files) {
        ai::KeptReferences references;
        std::unique_ptr<ai::Brain> brain = OpenClean(file, references);
        if (brain == nullptr) {
            status = kProblems;
            continue;
        }
        // Storing drops what a class the tool does not know held; such a file is left as it is.
        bool unresolved = false;
        ai::ForEachNode(*brain, [&](const ai::LayerNode& node) {
            // The same condition under which the outline calls a node unresolved. An empty type
            // name does not count, as super actions have no class. The walk continues after a hit,
            // so each such node is named.
            if (node.GetAttachment() == nullptr && node._type.has_value() && !node._type->empty()) {
                std::fprintf(stderr, "%s: class \"%s\" is not registered; the file is left as it is\n", file.c_str(),
                             node._type->c_str());
                unresolved = true;
            }
        });
        if (unresolved) {
            status = kProblems;
            continue;
        }
        // The references collected while reading this file are passed back in, so that storing can
        // write them out again. This is why each file has its own set.
        const std::string canonical = ai::StoreBrain(*brain, &references);
        // The file is read again because Open does not hand out the text it parsed. If this second
        // read fails, the texts cannot be compared and the file is written.
        platform::Result<std::string> before = ai::ReadBrainText(file);
        if (before && before.Value() == canonical) {
            continue; // already canonical: not even touched
        }
        if (!WriteFile(file, canonical)) {
            status = kProblems;
        }
    }
    return status;
}

// Runs Graphviz's dot program on the DOT text, writing SVG to out. The program is started
// without a shell, with the output file as one argument, so no file name is ever interpreted.
int Render(const std::string& dot, const std::string& out) {
    // input[0] is the end dot reads from, input[1] the end this process writes to.
    int input[2];
    if (pipe(input) != 0) {
        std::perror("pipe");
        return kProblems;
    }
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return kProblems;
    }
    if (child == 0) {
        dup2(input[0], STDIN_FILENO);
        close(input[0]);
        // The child must give up its copy of the write end. While any copy is open, dot never sees
        // the end of its input and would wait forever.
        close(input[1]);
        const std::string target = "-o" + out;
        execlp("dot", "dot", "-Tsvg", target.c_str(), static_cast<char*>(nullptr));
        // Reached only if the program could not be started, as a successful exec does not return.
        // _exit leaves without flushing the output buffers copied from the parent, and the
        // non-zero status makes the parent report a problem.
        std::perror("dot (Graphviz; scripts/deps installs it)");
        _exit(127);
    }
    close(input[0]);
    std::size_t written = 0;
    // One write may take only part of the text. If 65536 of 100000 bytes are taken, the next call
    // starts there with the remaining 34464.
    while (written < dot.size()) {
        const ssize_t n = write(input[1], dot.data() + written, dot.size() - written);
        if (n <= 0) {
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // Must come before waitpid: dot finishes only after its input ends, so waiting first would
    // block both processes.
    close(input[1]);
    int status = 0;
    waitpid(child, &status, 0);
    // Success needs a normal exit with status 0; being ended by a signal counts as a problem too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? kClean : kProblems;
}

} // namespace

// Registers the classes before anything else, as both the class list and the reading of brains
// come after it. Then it parses the command line and runs the one chosen subcommand.
int Main(int argc, char** argv) {
    ai::RegisterAIClasses(ai::ClassRegistry::Instance());
    CLI::App app{"Checks, shows, draws and normalises brain files (assets/brains/)."};
    app.require_subcommand(1);

    // Shared between subcommands: check and format fill files, while show, dot and svg fill file.
    // This cannot clash, because exactly one subcommand is accepted per run.
    std::vector<std::string> files;
    std::string file;
    std::string out;
    std::string name;
    int layer = 0;

    CLI::App* check = app.add_subcommand("check", "Load each brain and report every problem, one per line");
    // A path that does not exist already fails while parsing, so it ends with status 2, not 1.
    check->add_option("FILE", files, "Brain files")->required()->check(CLI::ExistingFile);
    CLI::App* show = app.add_subcommand("show", "A text outline of a brain");
    show->add_option("FILE", file, "Brain file")->required()->check(CLI::ExistingFile);
    CLI::App* dot = app.add_subcommand("dot", "Graphviz DOT of one layer's graph");
    dot->add_option("FILE", file, "Brain file")->required()->check(CLI::ExistingFile);
    dot->add_option("--layer", layer, "Layer index (default 0)");
    dot->add_option("-o,--output", out, "Write to this file instead of the standard output");
    CLI::App* svg = app.add_subcommand("svg", "One layer's graph rendered to SVG by Graphviz");
    svg->add_option("FILE", file, "Brain file")->required()->check(CLI::ExistingFile);
    svg->add_option("--layer", layer, "Layer index (default 0)");
    svg->add_option("-o,--output", out, "SVG file to write")->required();
    CLI::App* classes = app.add_subcommand("classes", "Every class a brain may hold: kind, stored name, folder");
    CLI::App* format = app.add_subcommand("format", "Rewrite files in the canonical form");
    format->add_option("FILE", files, "Brain files")->required()->check(CLI::ExistingFile);
    CLI::App* store = app.add_subcommand("store", "Write a brain built in code (BrainCatalogue) to a file");
    store->add_option("NAME", name, "Name of the code-built brain")->required();
    store->add_option("-o,--output", out, "Brain file to write")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        // Asking for help is also a ParseError in CLI11, so this handler must stand first;
        // otherwise help would end with status 2.
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        // Called for the message it prints; its own exit code is dropped in favour of the
        // documented 2.
        static_cast<void>(app.exit(error));
        return kBadCommandLine;
    }

    if (check->parsed()) {
        return Check(files);
    }
    if (classes->parsed()) {
        return Classes();
    }
    if (format->parsed()) {
        return Format(files);
    }
    if (store->parsed()) {
        std::unique_ptr<ai::Brain> brain = ai::BrainCatalogue::CodeBuilt(name);
        // An unknown name is a mistake on the command line, hence status 2. Nothing has been
        // written at this point.
        if (brain == nullptr) {
            std::fprintf(stderr, "no brain built in code is named \"%s\"\n", name.c_str());
            return kBadCommandLine;
        }
        return WriteFile(out, ai::StoreBrain(*brain)) ? kClean : kProblems;
    }
    // Only show, dot and svg get this far, and all three need one brain read without problems.
    ai::KeptReferences references;
    std::unique_ptr<ai::Brain> brain = OpenClean(file, references);
    if (brain == nullptr) {
        return kProblems;
    }
    if (show->parsed()) {
        std::fputs(Outline(*brain).c_str(), stdout);
        return kClean;
    }
    if (dot->parsed()) {
        const std::string text = Dot(*brain, layer);
        if (out.empty()) {
            std::fputs(text.c_str(), stdout);
            return kClean;
        }
        return WriteFile(out, text) ? kClean : kProblems;
    }
    // Only svg is left here. Its output option is required, so out has been given.
    return Render(Dot(*brain, layer), out);
}

} // namespace kestrel::tools

int main(int argc, char** argv) {
    return kestrel::tools::Main(argc, argv);
}

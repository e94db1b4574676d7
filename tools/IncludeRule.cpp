// kestrel-include-rule: checks that every #include "..." under a source folder follows the
// allowed dependencies between folders, read from one rules file.
//
// Rules file, one folder a line:
//     ai/runtime: ai/world        # the folder may include these folders (and what they may)
//     ai/model: platform/core/Object.h   # or single files
//     platform/core/Registration: platform/ui   # a single file (path without extension) may have
//                                               # allowances of its own, on top of its folder's
// A folder may always include itself; a "detail" sub-folder counts as its parent. Allowances are
// transitive, so the file reads like the layer diagram: each layer names the layers right below it.
// Includes of headers outside the source folder (<...> or names without a folder) are not checked.
//
// Exit status: 0 when every include is allowed, 1 with one line per forbidden include, 2 when the
// rules file cannot be read or names a folder twice.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <fmt/core.h>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Rules {
    std::map<std::string, std::vector<std::string>> allowed; // folder -> folders or files below it
};

std::string Trim(std::string text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The folder a source path belongs to: its directory, with a trailing "detail" folded into its
// parent.
std::string FolderOf(const std::string& path) {
    std::string folder = fs::path(path).parent_path().generic_string();
    while (folder.ends_with("/detail")) {
        folder.resize(folder.size() - std::string("/detail").size());
    }
    return folder;
}

bool ReadRules(const fs::path& file, Rules& rules, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = fmt::format("{}: cannot be read", file.string());
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos) {
            line.resize(hash);
        }
        line = Trim(line);
        if (line.empty()) {
            continue;
        }
        const auto colon = line.find(':');
        if (colon == std::string::npos) {
            error = fmt::format("{}:{}: expected \"folder: folders it may include\"", file.string(), number);
            return false;
        }
        const std::string folder = Trim(line.substr(0, colon));
        if (rules.allowed.contains(folder)) {
            error = fmt::format("{}:{}: folder \"{}\" is listed twice", file.string(), number, folder);
            return false;
        }
        std::vector<std::string>& targets = rules.allowed[folder];
        std::string rest = line.substr(colon + 1);
        std::size_t at = 0;
        while (at < rest.size()) {
            const auto end = rest.find_first_of(" \t", at);
            const std::string word = rest.substr(at, end == std::string::npos ? std::string::npos : end - at);
            if (!word.empty()) {
                targets.push_back(word);
            }
            if (end == std::string::npos) {
                break;
            }
            at = end + 1;
        }
    }
    return true;
}

// Every folder and file that folder may include, following the allowances transitively.
std::set<std::string> Reachable(const Rules& rules, const std::string& folder) {
    std::set<std::string> seen{folder};
    std::vector<std::string> pending{folder};
    while (!pending.empty()) {
        const std::string next = pending.back();
        pending.pop_back();
        const auto found = rules.allowed.find(next);
        if (found == rules.allowed.end()) {
            continue;
        }
        for (const std::string& target : found->second) {
            if (seen.insert(target).second) {
                pending.push_back(target);
            }
        }
    }
    return seen;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Checks the includes between source folders against the allowed dependencies."};
    std::string sourceDir;
    std::string rulesFile;
    app.add_option("--src", sourceDir, "source folder whose includes are checked")->required();
    app.add_option("--rules", rulesFile, "allowed dependencies between its folders")->required();
    CLI11_PARSE(app, argc, argv);

    Rules rules;
    std::string error;
    if (!ReadRules(rulesFile, rules, error)) {
        fmt::print(stderr, "error: {}\n", error);
        return 2;
    }
    const fs::path root(sourceDir);
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp")) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());

    int forbidden = 0;
    for (const fs::path& file : files) {
        const std::string relative = fs::relative(file, root).generic_string();
        const std::string folder = FolderOf(relative);
        std::set<std::string> allowed = Reachable(rules, folder);
        const std::string stem = (fs::path(relative).parent_path() / fs::path(relative).stem()).generic_string();
        if (rules.allowed.contains(stem)) {
            allowed.merge(Reachable(rules, stem));
        }
        std::ifstream in(file);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            const std::string text = Trim(line);
            if (!text.starts_with("#include \"")) {
                continue;
            }
            const auto close = text.find('"', 10);
            const std::string included = text.substr(10, close == std::string::npos ? std::string::npos : close - 10);
            if (included.find('/') == std::string::npos || !fs::exists(root / included)) {
                continue; // a header of the same folder, or one from outside the source folder
            }
            const std::string target = FolderOf(included);
            if (allowed.contains(target) || allowed.contains(included)) {
                continue;
            }
            fmt::print(stderr, "{}:{}: {} may not include \"{}\" ({} is not below it in the rules)\n", relative, number,
                       folder, included, target);
            ++forbidden;
        }
    }
    if (forbidden > 0) {
        fmt::print(stderr, "{} forbidden include(s); the allowed dependencies are in {}\n", forbidden, rulesFile);
        return 1;
    }
    fmt::print("{} files, every include allowed\n", files.size());
    return 0;
}

#pragma once

#include <functional>
#include <string>
#include <string_view>

// Config.ini's values, as some moment saw them.
class IniReader {
  public:
    virtual ~IniReader() = default;
    // The stored text, or the empty text when the section or key is missing.
    virtual std::string ReadIniValue(std::string_view section, std::string_view key) const = 0;
};

// Config.ini's contents at one moment: what a batch of writes reads and edits.
class IniEdit : public IniReader {
  public:
    virtual void WriteIniValue(std::string_view section, std::string_view key, std::string_view value) = 0;
};

// Where the rules read and write Config.ini: it reads the file as start-up
// found it, read once. The window passes the real file; tests pass a map in
// memory.
class ConfigStore : public IniReader {
  public:
    using Batch = std::function<void(IniEdit&)>;

    // Runs pBatch on the file's current contents and saves its writes
    // together, or not at all. Failures pass silently: the game never reports
    // a file problem.
    virtual void WriteBatch(Batch pBatch) = 0;
};

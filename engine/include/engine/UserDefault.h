#pragma once

#include <map>
#include <string>

namespace engine {

// The persistent typed store: values live in memory and reach the disk only on `flush`, as an
// XML plist in the writable folder. Engine thread only.
class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.xml";

    // Created on first use from the file in FileUtils' writable path.
    static UserDefault* getInstance();
    // Drops the shared store without writing it, as a process death would: values not flushed
    // are gone and the next getInstance() reads the file again.
    static void purgeSharedUserDefault();

    // A getter gives `fallback` when the key is absent or its text is not of the wanted type.
    bool getBoolForKey(const std::string& key, bool fallback = false) const;
    int getIntegerForKey(const std::string& key, int fallback = 0) const;
    float getFloatForKey(const std::string& key, float fallback = 0) const;
    double getDoubleForKey(const std::string& key, double fallback = 0) const;
    std::string getStringForKey(const std::string& key, const std::string& fallback = "") const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    // Writes every value atomically; false (and a log line) when the file cannot be written.
    bool flush();
    const std::string& getFilePath() const { return filePath_; }

private:
    explicit UserDefault(std::string filePath);
    void load();
    const std::string* find(const std::string& key) const;

    std::string filePath_;
    std::map<std::string, std::string> values_;
};

} // namespace engine

#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace kx::devices
{

// The port a pole display is driven through.
struct PolePort {
    enum Kind { DisplayWindow, OwnPort } kind = OwnPort;
    int number = 0;
    QString lineSettings = QStringLiteral("9600,N,8,1");
    bool operator==(const PolePort&) const = default;
};
class PoleDisplay
{
public:
    virtual ~PoleDisplay() = default;
    // Fails (kx::Error) when the port cannot be opened.
    virtual void open(const PolePort& port) = 0;
    virtual void close() = 0;
    virtual std::optional<PolePort> openPort() const = 0;
    // Shows two lines to the customer; the display keeps the first 19 characters of each.
    virtual void show(const QString& line1, const QString& line2) = 0;
    // Blanks the display; a scrolling message between sales; one total line.
    virtual void clear() = 0;
    virtual void scroll(const QString& message) = 0;
    virtual void total(const QString& text) = 0;
};

// A pole display run without hardware, as the tests run it: the port is only noted, and the lines it
// was given are recorded, cut as the device cuts them.
class NotedPoleDisplay : public PoleDisplay
{
public:
    void open(const PolePort& port) override { m_port = port; }
    void close() override { m_port.reset(); }
    std::optional<PolePort> openPort() const override { return m_port; }
    void show(const QString& line1, const QString& line2) override
    {
        m_shown.push_back({line1.left(kWidth), line2.left(kWidth)});
    }
    void clear() override { m_shown.push_back({}); }
    void scroll(const QString& message) override { m_scrolled.push_back(message); }
    void total(const QString& text) override { m_shown.push_back({QStringLiteral(" "), text.left(kWidth)}); }
    const std::vector<std::pair<QString, QString>>& shown() const { return m_shown; }
    const std::vector<QString>& scrolled() const { return m_scrolled; }

    static constexpr int kWidth = 19;

private:
    std::optional<PolePort> m_port;
    std::vector<std::pair<QString, QString>> m_shown;
    std::vector<QString> m_scrolled;
};

} // namespace kx::devices

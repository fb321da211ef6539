#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TestOrtami;

// The entry points of every reader of outside input, shared by the fuzzed-reader test and the
// libFuzzer program so both feed the very same code.
namespace OkuyucuTablosu {

// Feeds one input to a reader. A reader may refuse an input (a thrown failure of its own kind,
// a null answer); it may not crash, hang or hold memory. A wrong answer comes back as its
// description, an empty text otherwise. `sira` picks among a reader's variants.
using Okuyucu = std::function<QString(const QByteArray &girdi, int sira)>;

// The readers' names, as the folders of their seed corpus are named.
QStringList adlar();

// The reader of that name; an empty function for an unknown name.
Okuyucu okuyucu(const QString &ad);

// The seed corpus folder of a reader.
QString tohumKlasoru(const QString &ad);

// What the readers need: a fresh data folder with a document and a customer for the message
// templates to read, and alerts answered at once. Needs an application object.
class Ortam
{
public:
    Ortam();
    ~Ortam();
    Ortam(const Ortam &) = delete;
    Ortam &operator=(const Ortam &) = delete;

private:
    std::unique_ptr<TestOrtami> m_ortam;
};

} // namespace OkuyucuTablosu

// libFuzzer's entry to the readers of outside input, for long runs beyond the test's fixed
// stream. V806_OKUYUCU names the reader (the folder of its seed corpus).
#include "OkuyucuTablosu.h"

#include <QGuiApplication>
#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

OkuyucuTablosu::Okuyucu &okuyucu()
{
    static OkuyucuTablosu::Okuyucu o;
    return o;
}

// The reader's variant comes from the input itself, so a saved input replays the same way.
int sira(const uint8_t *veri, size_t boy)
{
    quint32 h = 2166136261u;
    for (size_t i = 0; i < boy; ++i)
        h = (h ^ veri[i]) * 16777619u;
    return int(h & 0x7fffffff);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // libFuzzer's own flags stay out of Qt's reach
    static int uygulamaArgc = 1;
    static char *uygulamaArgv[] = { *argc > 0 ? (*argv)[0] : const_cast<char *>("v806_okuyucu_fuzz"), nullptr };
    static QGuiApplication uygulama(uygulamaArgc, uygulamaArgv);

    const QString ad = qEnvironmentVariable("V806_OKUYUCU");
    okuyucu() = OkuyucuTablosu::okuyucu(ad);
    if (!okuyucu()) {
        std::fprintf(stderr, "V806_OKUYUCU must name a reader: %s\n",
            qPrintable(OkuyucuTablosu::adlar().join(QLatin1Char(' '))));
        std::exit(2);
    }
    static OkuyucuTablosu::Ortam ortam;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *veri, size_t boy)
{
    const QByteArray girdi(reinterpret_cast<const char *>(veri), qsizetype(boy));
    const QString yanlis = okuyucu()(girdi, sira(veri, boy));
    if (!yanlis.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(yanlis));
        std::abort();
    }
    return 0;
}

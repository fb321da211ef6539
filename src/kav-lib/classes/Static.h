#pragma once

#include <QColor>
#include <QMap>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

#include "KavEnumlar.h"

class QTimer;
class QWebSocket;

// An observable boolean: listeners hear of every change of value, not of every write.
class BaglantiDurumuNotifier : public QObject
{
    Q_OBJECT
public:
    bool value() const { return m_deger; }
    void setValue(bool v)
    {
        if (v == m_deger)
            return;
        m_deger = v;
        Q_EMIT degisti(v);
    }

Q_SIGNALS:
    void degisti(bool deger);

private:
    bool m_deger = true;
};

// Process-wide state, built at first use and kept for the life of the process.
class Static
{
public:
    Static() = delete;

    static QVariantMap &ayarlarJson();        // device settings
    static QVariantMap &ayarlarJsonSistem();  // company settings
    static QMap<QString, QVariantList> &staticListe();
    static QVariantList &tahsilatOdemeListesi();
    static QVariantList &digerMalzemeFisleriTrCodeListesi();
    static QVariantList &konumModulListesi();
    static QVariantMap &varsayilanSonrakiAsamaJson();
    static QVariantList &dovizListesi();
    static QVariantMap &yerelParaBirimiDovizObje();
    static QVariantMap &firma();
    static BaglantiDurumuNotifier &baglantiDurumuNotifier();
    static const QString color;
    static QVariantList &sifresiCozulmusMusteriListesi();
    static QVariantList &sifresiCozulmusKullaniciListesi();

    // Icon key of a page record -> glyph name of the Material Icons font.
    static const QMap<QString, QString> &myIcons();

    // The text of a language key; the key itself when no language map is loaded or
    // the map has no text for it.
    static QString getLangData(const QString &anahtar);
    // The culture whose file dilDosyasiYukle loaded last; empty before.
    static QString &yukluCulture();
    // Installs Qt's own translations of the culture, when Qt has them.
    static void qtCevirileriniYukle(const QString &culture);
    // Loads "assets/i18n/" + culture + ".json" into the language map; false (and the
    // map left as it was) when the file is missing or not a JSON object.
    static bool dilDosyasiYukle(const QString &culture);

    static QColor getMaterialColor(qint64 deger);
    static QColor renkGetir();
    static QColor renkGetirOpacity(const QString &opacity = QStringLiteral("33"));

    // Width class of a window of the given width in logical pixels.
    static enmMediaBreakPoints mediaBreakPoints(double genislik);
    static int mediaBreakPointsValue(double genislik);
};

// Process-wide fields beside Static.
std::optional<QVariantMap> &dilVerisi();
QString &servisVersiyonu();
qint64 &firmaYerelDovizTuru();
qint64 &firmaRaporlamaDovizi();
bool &otomatikGonderimDevamEdiyor();
QSqlDatabase &veritabani(); // the one open SQLite database; invalid until KavSqlite opens it
bool &ilkKurulum();
QString uygulamaVersiyonu();
QTimer *&otomatikSenkronZamanlayici();

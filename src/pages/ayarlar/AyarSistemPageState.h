#pragma once

#include "BllCariKart.h"
#include "BllSistemAyarlari.h"
#include "M_CLCARD.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <qcoro/qcorotask.h>

class KwDialogs;

// How a row of the company settings list is drawn and what it stores.
enum class AyarSatirTuru {
    Anahtar,      // switch
    Metin,        // text: the empty text keeps the stored value
    SerbestMetin, // free text: every text is stored, the empty one too
    Sayi,         // whole number: anything else keeps the stored value
    Secim,        // select box over id/text items
    AcilirListe,  // drop-down over id/text items
    CokluSecim,   // check list; the ticked ids are stored as a list
    Baglanti,     // opens another page in a modal dialog
    Cari,         // the default customer of cash sales
    TeraziBarkod, // the scale barcode prefixes and their divisors
    Tolerans,     // the cheque tolerance input under its check, and a divider
    CrmMail,      // the day-end mail switch and, while it is on, the way to its template
    KagitFatura,  // the paper invoice switch while an e-document kind is 1, and a divider
    AramaKisitla, // the search restriction switch and the way to the search parameters
    RestBlok,     // the ERP's REST service account while LOGO_MODEL is 2
    Katalog,      // the multi-line catalogue design
};

// What a switch reads and writes.
enum class AnahtarKurali {
    Mantiksal, // true/false
    BirSifir,  // on for 1; writes the integer 1 or 0
    EksikseAcik, // true/false; a null value shows as on
};

// One row of the list: the table below is the list; the page draws each row by its kind.
struct AyarSatiri
{
    int no = 0;
    QString anahtar; // "KEY" or "GROUP.KEY"
    AyarSatirTuru tur = AyarSatirTuru::Anahtar;
    QString etiket; // a language key, or a fixed text that is its own key
    AnahtarKurali kural = AnahtarKurali::Mantiksal;
    bool sifre = false;
    // Recorded in CHANGED_DEFAULT_SETTINGS after the row writes its key.
    bool degisiklikKaydi = false;
    // The page the row opens (link rows), by class name.
    QString sayfa;
    // Items of choice, drop-down and multi-choice rows: the key and text fields.
    QString idAlani = QStringLiteral("ID");
    QString metinAlani = QStringLiteral("NAME");
    bool cokSatir = false;

    // The top-level entry the search rule must keep for the row to show.
    QString girdi() const { return anahtar.section(QLatin1Char('.'), 0, 0); }
};

// The company settings page's rules: the rows, the search, what each edit stores, the
// slip-number group and the record of changed defaults. Widgets only draw what it says.
class AyarSistemPageState
{
public:
    AyarSistemPageState();
    ~AyarSistemPageState();

    // The 83 rows in display order.
    static const QList<AyarSatiri> &satirlar();
    static const AyarSatiri *satir(int no);
    // The rows of the REST block, top to bottom.
    static const QList<AyarSatiri> &restSatirlari();
    // The five keys whose changes are recorded.
    static const QStringList &kayitliDegisiklikler();

    // ---- the map
    static QVariant deger(const QString &yol);
    static bool varMi(const QString &yol);
    static void yaz(const QString &yol, const QVariant &deger);

    // ---- search
    QString aramaMetni;
    // The value as the search reads it: numbers in decimal, "true"/"false", lists and maps
    // with their keys and values; the values of password keys are left out.
    static QString aramaDegerMetni(const QString &anahtar, const QVariant &deger);
    // The top-level keys the search text keeps.
    QStringList tutulanGirdiler() const;
    // The row shows: its entry is kept and its key holds a value.
    bool gorunur(const AyarSatiri &s) const;
    bool gorunur(const AyarSatiri &s, const QStringList &tutulan) const;

    // ---- editing
    bool acik(const AyarSatiri &s) const;
    void cevir(const AyarSatiri &s, bool acik);
    // Text and free text rows.
    void metinYaz(const AyarSatiri &s, const QString &metin);
    // Number rows: the field takes only a whole number.
    void sayiYaz(const AyarSatiri &s, double deger);
    void secimYaz(const AyarSatiri &s, const QVariant &id);
    void cokluSecimYaz(const AyarSatiri &s, const QVariantList &idler);
    // The campaign-rule drop-down of the REST block: its id as text, empty for none.
    void kampanyaTuruYaz(const QString &id);
    QVariantList secenekler(const AyarSatiri &s) const;
    void changedSetting(const QString &anahtar);

    // ---- conditions
    bool toleransAcik() const;
    bool kagitFaturaAcik() const;
    bool restAcik() const;
    bool crmMailAcik() const;

    // ---- default customer
    M_CLCARD varsayilanCari;
    // The title under the default customer row: the stored customer's name, or the
    // placeholder.
    QString varsayilanCariMetni() const;
    // Loads the local card of PESIN_SATIS_CARISI; an empty record when it is not held.
    void onTanimliCariGetir();
    // The picked row's LOGICALREF becomes PESIN_SATIS_CARISI; false when nothing usable came.
    bool cariSecildi(const QVariantMap &satir);
    BllCariKart &cariKart() { return m_cari; }
    KwDialogs &dialogs() { return *m_dialogs; }

    // ---- download
    bool yukleniyor = false;
    int seciliAltOge = 0;
    // 1 when the download was stored and laid over memory; anything else left both as they were.
    QCoro::Task<int> sistemAyarlariSync();

    // The page's copy of the document-parameter kinds, and those that cannot be mandatory.
    QVariantList belgeParametreTurleri;
    static const QList<qint64> &zorunluOlamayanlar();

private:
    BllCariKart m_cari;
    std::unique_ptr<KwDialogs> m_dialogs;
    BllSistemAyarlari m_sistemAyarlari;
};

// The company information and message templates of FIRMA_BILGILERI.
namespace FirmaBilgileri {

struct Alan
{
    QString anahtar;
    QString etiket; // fixed text, its own language key
    bool cokSatir = false;
    QString ipucu; // tooltip of the leading icon
};
const QList<Alan> &alanlar();
QString metin(const QString &anahtar);
// Writes the text, the empty one too; a missing key is added.
void yaz(const QString &anahtar, const QString &metin);

} // namespace FirmaBilgileri

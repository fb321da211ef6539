#pragma once

#include "BllBankaHesap.h"
#include "BllFirma.h"
#include "BllSabit.h"
#include "IslemSonucu.h"
#include "personel_yonetimi/PersonelBack.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

// The rights of one user: its page records and its feature-rights document, loaded from the
// service, edited in memory and sent back by one save. No widget code: the page installs the
// questions and the redraw below.
class PersonelYetkiPageState
{
public:
    // What a control of the feature-rights tab edits and how it stores a change.
    enum class Tur {
        EvetHayir, // select box over GENEL_ONAY_TURLERI, 0 or 1
        Secim, // select box over the control's options, the option's ID
        Limit, // a discount rate, 0 to 100; junk or "" keeps the stored value
        Metin, // the text as typed
        Telefon, // digits only, at most 10
        Yaricap, // metres, not negative; junk or "" keeps the stored value
        Coklu, // the chosen values in the order of the options
        Depolar, // the JSON text of the chosen warehouse numbers
        Kasalar, // the chosen cash desks as {LOGICALREF, NAME}
        Firmalar, // the chosen firm refs
        B2BFirma, // the portal firm's ID and names, never its settings row
        OnTanimliCari, // the default-customer tile
    };
    struct Kontrol
    {
        QStringList yol; // the group's path in the document
        QString anahtar;
        QString etiket;
        Tur tur = Tur::EvetHayir;
        QVariantList secenekler;
        QString degerAnahtari = QStringLiteral("ID");
        QString metinAnahtari = QStringLiteral("NAME");
    };
    struct Grup
    {
        QString baslik;
        QString ikon; // glyph name
        QList<Kontrol> kontroller;
    };

    PersonelYetkiPageState(qint64 personelId, QVariantList kasaArgumani);

    // Installed by the page; each may be left empty in a test that does not reach it. They are
    // held here rather than passed to each call: a coroutine that ended before its first wait
    // destroyed a passed-in function twice under GCC 12.
    std::function<void()> yenile;
    std::function<QCoro::Task<void>(QString baslik, QString mesaj)> uyari;
    // The copy dialog: the users offered, the chosen ID or -1.
    std::function<QCoro::Task<int>(QVariantList kullanicilar)> personelSec;
    // The reset question after an own edit; No is the default.
    std::function<QCoro::Task<bool>()> sifirlamaSor;
    // The reset of the local data; waited for before the editor closes.
    std::function<QCoro::Task<void>()> sifirla;
    // Closes the editor, and with 2 the page beneath it too.
    std::function<void(int sayfaSayisi)> kapat;
    // The outer tab shown; -1 while there is no tab controller.
    std::function<int()> acikSekme;

    QCoro::Task<void> init();
    // False when the loading stopped: the record or the pages could not be read, or the
    // stored document is no JSON object.
    QCoro::Task<bool> personelAyarla();
    bool ozellikAyarla();
    void onTanimliCariGetir();
    void depolariGetir();
    void bankaHesaplariGetir();
    QCoro::Task<void> odemePlaniGetir();
    QCoro::Task<void> firmalarDonemlerMetod();
    QCoro::Task<void> getB2BFirms();
    void kasalistesiOlustur();

    // The user may change this user's rights: the update right, and an administrator's
    // rights only an administrator. Save and copy ask it again themselves.
    bool degistirebilir() const;
    // The page records or the document differ from what was loaded.
    bool degisti() const;
    QCoro::Task<void> personelYetkiGuncelle();
    QCoro::Task<void> yetkiKopyala();

    // Page rights.
    static const QStringList &bayraklar();
    bool sayfaBayragi(const QVariant &pageId, const QString &bayrak) const;
    // a page at the top of the tree: no parent page
    bool ustSayfa(const QVariant &pageId) const;
    void sayfaBayragiAyarla(const QVariant &pageId, const QString &bayrak, bool deger);
    void sayfaTumunuGuncelle(const QString &bayrak, bool deger);
    bool switchlerVar() const; // only a user-defined user has them

    // Feature rights.
    static bool aramaTutar(const QString &anahtar, const QVariant &deger, const QString &aranan);
    bool gorunur(const Kontrol &k) const;
    // Columns of a group's controls for the width: 1 up to 800, else rows of three.
    static int screenResolutionCheck(double genislik);

    QVariant deger(const QStringList &yol, const QString &anahtar) const;
    void yaz(const QStringList &yol, const QString &anahtar, const QVariant &deger);
    // A change of the control's field or choice, stored by the control's rule.
    void metinDegisti(const Kontrol &k, const QString &metin);
    // A number field's good value (a limit, the radius).
    void sayiDegisti(const Kontrol &k, double deger);
    void secimDegisti(const Kontrol &k, const QVariant &secim);
    void cokluDegisti(const Kontrol &k, const QVariantList &secilenler);
    // The values a multiple choice shows as chosen.
    QVariantList secililer(const Kontrol &k) const;
    // The text a text field starts with.
    QString alanMetni(const Kontrol &k) const;
    // Options in their own order, those whose value is among the chosen ones.
    static QVariantList sirali(const QVariantList &secenekler, const QString &degerAnahtari, const QVariantList &secilen);

    // The portal firm the drop-down shows: the stored one, or the first firm while none is.
    QString b2bGosterilen() const;
    // What a user's properties keep of a portal firm: its ID and OZEL_ALAN1 to OZEL_ALAN3,
    // with AYAR_JSON empty.
    static QVariantMap portalFirmasi(const QVariantMap &firma);
    void b2bSec(const QString &id);
    void onTanimliCariSecildi(const QVariantMap &cari);
    QString onTanimliCariMetni() const;

    // The document-number templates: codes in their order with the kind's name.
    static const QList<QPair<QString, QString>> &sablonAdlari();
    static int sablonUzunlugu(const QString &kod);

    QList<Grup> belgeSekmesi() const; // personnel properties and document rights
    QList<Grup> malzemeSekmesi() const; // material, production, warehouse
    QList<Grup> cariSekmesi() const;
    QList<Kontrol> belgeKontrolleri() const;

    qint64 personelId() const { return m_personelId; }

    std::optional<QVariantMap> personel;
    QList<QVariantMap> sayfalar;
    std::optional<QVariantMap> belge;
    QList<QVariantMap> kasalar;
    QList<QVariantMap> depolar;
    QList<QVariantMap> bankaHesaplari;
    QVariantList odemePlanlari;
    QList<QVariantMap> firmalar;
    QVariantList b2bFirmalar;
    QVariantMap onTanimliCari { { QStringLiteral("LOGICALREF"), -1 } };
    QString aranan;
    QVariantMap tumunuSec;
    bool kaydediliyor = false;
    // The outer tabs exist from the fifth loading step on.
    bool sekmeDenetcisiVar = false;

private:
    void ciz();

    qint64 m_personelId;
    // the answer of the loading's last read, for the message when the loading stopped
    IslemSonucu m_okumaCevabi;
    QList<QVariantMap> m_okunanSayfalar;
    QVariantMap m_okunanBelge;
    QVariantList m_kasaArgumani;
    PersonelBack m_back;
    BllBankaHesap m_banka;
    BllSabit m_sabit;
    BllFirma m_firma;
};

/*
 * Edits the B2B rights of one customer: a flag, a text of item codes and a list of page ids. The
 * state reads the rights record and the portal's menu file in two independent requests, and the
 * page redraws its form from the state when degisti() arrives. Edits go straight into m_yetki,
 * which kaydet() sends as a whole. Saving is refused until the record has been read, because the
 * defaults would otherwise replace the stored rights.
 */
#include "B2bYetkiYonetimPage.h"

#include "KavDeger.h"
#include "KavJson.h"
#include "KwCheckBoxFormField.h"
#include "KwIkon.h"
#include "KwInputField.h"
#include "KwKaydedilmemis.h"
#include "KwKaydetEylemi.h"
#include "KwListeCercevesi.h"
#include "KwLtBaslik.h"
#include "KwNavigator.h"
#include "YonetimYardim.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace YonetimYardim;

namespace {

const QString sayfalarAnahtari = QStringLiteral("YETKILI_SAYFALAR");

// Page ids are compared as text, with the same metin() applied to both sides, whatever type the
// JSON gave them.
QStringList metinler(const QVariant &liste)
{
    QStringList l;
    for (const QVariant &v : liste.toList())
        l << metin(v);
    return l;
}

} // namespace

B2bYetkiYonetimPageState::B2bYetkiYonetimPageState(const M_CLCARD &cari, QObject *parent)
    : QObject(parent)
    , m_cariRef(KavDeger::tamsayi(cari.deger(L("LOGICALREF")), -1))
    , m_cariAdi(metin(cari.deger(L("DEFINITION_"))))
    , m_yetki(varsayilanYetki())
    , m_sira(varsayilanSira())
{
}

QVariantMap B2bYetkiYonetimPageState::varsayilanYetki()
{
    return { { L("ID"), -1 }, { L("SADECE_YETKILI_MALZEMELER"), false }, { L("MALZEME_YETKI_KODLARI"), QString() },
        { sayfalarAnahtari, QVariantList() } };
}

// QVariantMap sorts its keys, so the order in which they are written is kept apart in this list. A
// key added to varsayilanYetki() belongs here too.
const QStringList &B2bYetkiYonetimPageState::varsayilanSira()
{
    static const QStringList s { L("ID"), L("SADECE_YETKILI_MALZEMELER"), L("MALZEME_YETKI_KODLARI"),
        sayfalarAnahtari };
    return s;
}

QVariantList B2bYetkiYonetimPageState::sunulanSayfalar(const QVariantList &menu)
{
    QVariantList l;
    for (const QVariant &v : menu) {
        if (v.typeId() != QMetaType::QVariantMap)
            continue;
        // With entries whose field is missing, 1 and 0, the first two are kept, in the order of
        // the file.
        const QVariant g = v.toMap().value(L("anasayfadaGoster"));
        if (!g.isValid() || g.isNull() || (KavJson::sayiMi(g) && g.toDouble() == 1))
            l << v;
    }
    return l;
}

QCoro::Task<void> B2bYetkiYonetimPageState::sayfalariGetir()
{
    QPointer<B2bYetkiYonetimPageState> ben(this);
    const std::optional<QByteArray> govde
        = co_await PortalIcerik::dosyaGetir(PortalIcerik::servisAdresi() + L("/assets/static/menu.listesi.json"));
    // Without a body, or with one that is not a list, sayfalar stays as it was and no signal is
    // sent; the rest of the form can still be used.
    if (!ben || !govde)
        co_return;
    const QVariant menu = KavJson::parse(*govde);
    if (menu.typeId() != QMetaType::QVariantList)
        co_return;
    sayfalar = sunulanSayfalar(menu.toList());
    Q_EMIT degisti();
}

QCoro::Task<void> B2bYetkiYonetimPageState::alanlariDoldur()
{
    QPointer<B2bYetkiYonetimPageState> ben(this);
    // Also set when a failed read is tried again, so kaydet() refuses while the answer is on its
    // way. No signal is sent here, so an error bar already shown stays until the answer comes.
    okuma = PortalIcerik::Okuma::Bekliyor;
    const KavHttp::Form form { { L("cariID"), QString::number(m_cariRef) } };
    const IslemSonucu s = co_await m_http.httpPost(L("/V604Kullanici/CariYetkiGetirID"), form);
    if (!ben)
        co_return;
    // No stored rights is an answer of 1 with nothing: the defaults stand and may be saved.
    // Anything else that is not a readable record must not let the defaults replace it.
    bool okundu = s.basarili() && s.SonucJSON.isNull();
    if (s.basarili() && s.SonucJSON.typeId() == QMetaType::QVariantMap) {
        const QVariantMap kayit = s.SonucJSON.toMap();
        // The rights are a JSON document stored as text in a field of the record, so they need a
        // parse of their own.
        const QByteArray metni = metin(kayit.value(L("YETKI_JSON"))).toUtf8();
        const QVariant belge = KavJson::parse(metni);
        if (belge.typeId() == QMetaType::QVariantMap && KavJson::tamsayiMi(kayit.value(L("ID")))) {
            m_yetki = belge.toMap();
            // The stored document replaces the defaults as a whole. Its key order is taken from
            // the text, since the parsed map no longer has it, and the next save writes the keys
            // in that order.
            m_sira = PortalIcerik::anahtarSirasi(metni);
            // The ID of the surrounding record wins over one inside the document. If the document
            // had none, the key is added at the end of the order too.
            m_yetki.insert(L("ID"), kayit.value(L("ID")));
            if (!m_sira.contains(L("ID")))
                m_sira << L("ID");
            okundu = true;
        }
    }
    okuma = okundu ? PortalIcerik::Okuma::Tamam : PortalIcerik::Okuma::Hata;
    // the bar on the form is the one message; the log keeps it
    okumaNedeni = okundu ? QString() : s.mesaj();
    if (!okundu)
        kwOkumaHatasi(dil("Kayıt okunamadı."), s);
    Q_EMIT degisti();
}

void B2bYetkiYonetimPageState::sadeceYetkiliDegisti(bool acik)
{
    m_yetki.insert(L("SADECE_YETKILI_MALZEMELER"), acik);
    Q_EMIT degisti();
}

// Sends no degisti(), unlike the other edits: a redraw would replace the input field while the
// user is typing in it.
void B2bYetkiYonetimPageState::kodlarDegisti(const QString &metin)
{
    // As typed: the portal splits the codes itself.
    m_yetki.insert(L("MALZEME_YETKI_KODLARI"), metin);
}

bool B2bYetkiYonetimPageState::sayfaAcik(const QVariant &id) const
{
    return metinler(m_yetki.value(sayfalarAnahtari)).contains(metin(id));
}

void B2bYetkiYonetimPageState::sayfaDegisti(const QVariant &id, bool acik)
{
    const QString t = metin(id);
    // This is a copy, so it has to be put back into m_yetki below.
    QVariantList l = m_yetki.value(sayfalarAnahtari).toList();
    if (acik) {
        if (!metinler(l).contains(t))
            l << t;
    } else {
        // Runs from the end so that a removal does not shift the entries still to be checked, and
        // duplicates go as well: closing 3 in [3, 5, 3] removes index 2, then index 0, and leaves
        // [5].
        for (qsizetype i = l.size() - 1; i >= 0; --i)
            if (metin(l.at(i)) == t)
                l.removeAt(i);
    }
    m_yetki.insert(sayfalarAnahtari, l);
    Q_EMIT degisti();
}

QByteArray B2bYetkiYonetimPageState::kayitJson() const
{
    // The rights are written to JSON first and then set as a text value in the outer record, so
    // they are encoded twice, matching the two parses in alanlariDoldur(). The ID stays -1 as long
    // as the customer has no stored record.
    const QVariantMap kayit { { L("ID"), m_yetki.value(L("ID")) }, { L("CARI_ID"), m_cariRef },
        { L("YETKI_JSON"), QString::fromUtf8(PortalIcerik::siraliYaz(m_yetki, m_sira)) },
        { L("SPEC_FIELD1"), QString() }, { L("SPEC_FIELD2"), QString() }, { L("SPEC_FIELD3"), QString() } };
    return PortalIcerik::siraliYaz(
        kayit, { L("ID"), L("CARI_ID"), L("YETKI_JSON"), L("SPEC_FIELD1"), L("SPEC_FIELD2"), L("SPEC_FIELD3") });
}

QCoro::Task<bool> B2bYetkiYonetimPageState::kaydet()
{
    QPointer<B2bYetkiYonetimPageState> ben(this);
    if (okuma != PortalIcerik::Okuma::Tamam) {
        KwDialogs::snackBar(dil("Uyarı"),
            okuma == PortalIcerik::Okuma::Bekliyor ? dil("lutfen_bekleyiniz") : dil("Kayıt okunamadı."), 2000);
        co_return false;
    }
    const KavHttp::Form form { { L("yetkiJson"), QString::fromUtf8(kayitJson()) } };
    const IslemSonucu s = co_await m_http.httpPost(L("/V604Kullanici/CariYetkiKaydet"), form);
    if (!ben)
        co_return false;
    // A success code alone is not enough: with a null result the answer is treated as a failure
    // and the page stays open.
    if (s.basarili() && !s.SonucJSON.isNull()) {
        KwDialogs::snackBar(dil("Bilgi"), dil("Yetki başarıyla kaydedildi!"), 2000);
        co_return true;
    }
    const QString mesaj = kwIslemHatasi(dil("İşlem sırasında bir hata oluştu!"), s);
    // No member is used after this wait, so the guard need not be tested again.
    co_await m_dialogs.showAlert(nullptr, dil("Uyarı"), mesaj, false);
    co_return false;
}

B2bYetkiYonetimPage::B2bYetkiYonetimPage(const M_CLCARD &cari, QWidget *parent)
    : QWidget(parent)
    , m_durum(new B2bYetkiYonetimPageState(cari, this))
{
    setObjectName(L("b2bYetkiYonetimPage"));
    auto *cerceve = new KwListeCercevesi(this, m_durum->cariAdi());
    auto *icerik = new QWidget;
    m_form = new QVBoxLayout(icerik);
    cerceve->govdeEkle(KwListeCercevesi::kaydirmali(icerik));
    QToolButton *kaydetDugmesi = cerceve->altEylemEkle(L("kaydetButonu"), KwIkon::onay);
    // a second press while the rights travel does nothing
    (new KwKaydetEylemi(this))->dugme(kaydetDugmesi, [this] { return kaydet(); });
    // Queued because the boxes cause degisti() from their own callbacks, and ciz() clears the form
    // they stand in. A direct call would remove a box while its callback is still running.
    connect(m_durum, &B2bYetkiYonetimPageState::degisti, this, &B2bYetkiYonetimPage::ciz, Qt::QueuedConnection);
    // Before the first successful read m_okunan is empty, so closing the page asks nothing.
    kwKaydedilmemisSor(this, [this] { return m_okunan && !kwAyniDeger(m_durum->yetki(), *m_okunan); });
    ciz();
    // Both requests are started without waiting for each other and may answer in either order;
    // each redraw shows what the state holds by then.
    QTimer::singleShot(0, m_durum, [s = m_durum] {
        s->sayfalariGetir();
        s->alanlariDoldur();
    });
}

QCoro::Task<void> B2bYetkiYonetimPage::kaydet()
{
    QPointer<B2bYetkiYonetimPage> ben(this);
    const bool kapat = co_await m_durum->kaydet();
    if (ben && kapat)
        kwSayfaKapat(ben);
}

void B2bYetkiYonetimPage::ciz()
{
    // Taken once, at the first draw after a successful read. Renewing it on later draws would make
    // the user's edits count as already stored.
    if (!m_okunan && m_durum->okuma == PortalIcerik::Okuma::Tamam)
        m_okunan = m_durum->yetki();
    KwListeCercevesi::temizle(m_form);
    // The callbacks below hold this guarded pointer, not `this`, so they do nothing once the state
    // is gone.
    QPointer<B2bYetkiYonetimPageState> s(m_durum);
    const QVariantMap &y = m_durum->yetki();
    if (m_durum->okuma == PortalIcerik::Okuma::Hata)
        m_form->addWidget(PortalIcerik::okumaHatasiCubugu([s] {
            if (s)
                s->alanlariDoldur();
        }, m_durum->okumaNedeni));
    auto *sadece = new KwCheckBoxFormField(KwIkon::ikon(KwIkon::glifKodu(L("vpn_key")), Static::renkGetir()),
        dil("Belirlenen yetki kodlu malzemeleri görsün"), y.value(L("SADECE_YETKILI_MALZEMELER")).toBool(),
        [s](bool b) {
            if (s)
                s->sadeceYetkiliDegisti(b);
        });
    sadece->setObjectName(L("SADECE_YETKILI_MALZEMELER"));
    // The modal is a third of the window wide: a long caption wraps rather than widen the
    // form past it.
    sadece->baslik()->setWordWrap(true);
    m_form->addWidget(sadece);
    KwListeCercevesi::ayracEkle(m_form);
    KwInputField::Ayarlar a;
    a.value = metin(y.value(L("MALZEME_YETKI_KODLARI")));
    a.labeltext = dil("Malzeme yetki kodları");
    a.hintText = dil("Örn: a,b,c");
    a.onChange = [s](QString t) {
        if (s)
            s->kodlarDegisti(t);
    };
    auto *kodlar = new KwInputField(a);
    kodlar->setObjectName(L("MALZEME_YETKI_KODLARI"));
    m_form->addWidget(kodlar);
    m_form->addWidget(new KwLtBaslik(dil("Sayfa Yetkileri"), nullptr, KwIkon::glifKodu(L("pages")), {}, false));
    for (int i = 0; i < m_durum->sayfalar.size(); ++i) {
        const QVariantMap g = m_durum->sayfalar.at(i).toMap();
        const QVariant id = g.value(L("id"));
        // The menu file names its pages in Turkish: a name the language file knows is shown
        // in the chosen language, any other as the file gives it.
        auto *anahtar = new KwCheckBoxFormField(
            QIcon(), Static::getLangData(metin(g.value(L("adi")))), m_durum->sayfaAcik(id), [s, id](bool b) {
                if (s)
                    s->sayfaDegisti(id, b);
            });
        anahtar->setObjectName(L("sayfa_") + metin(id));
        anahtar->baslik()->setWordWrap(true);
        m_form->addWidget(anahtar);
        KwListeCercevesi::ayracEkle(m_form);
    }
    m_form->addStretch(1);
}

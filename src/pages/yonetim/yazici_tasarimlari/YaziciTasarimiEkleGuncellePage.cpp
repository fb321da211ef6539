/*
 * Edits one print design: the state object holds it as a map and the page draws a form from that
 * map. Field callbacks write into the map at once; a new template, switch setting or module also
 * emits degisti, on which ciz rebuilds the form. Saving sends the whole map, and the page closes
 * only when the service answers with code 1. The first ciz keeps a copy of the map, against which
 * later edits are measured when the page is left.
 */
#include "YaziciTasarimiEkleGuncellePage.h"

#include "KavDeger.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwInputFieldV2.h"
#include "KwKaydedilmemis.h"
#include "KwKaydetEylemi.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "KwSelectBox.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "YonetimYardim.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace YonetimYardim;

// Members are initialised in the order the class declares them, so m_http exists when m_back takes
// its share of it.
YaziciTasarimiEkleGuncellePageState::YaziciTasarimiEkleGuncellePageState(
    std::optional<QVariantMap> tasarim, QObject *parent)
    : QObject(parent)
    , m_kayit(tasarim ? *tasarim : yeniTasarim())
    , m_http(std::make_shared<KavHttp>())
    , m_back(m_http)
{
}

// The values a new design starts from: width and module are text, the height is a number, and the
// switch is a bool that statik() reads as off.
QVariantMap YaziciTasarimiEkleGuncellePageState::yeniTasarim()
{
    // No ID: the service gives one.
    return { { L("NAME"), QString() }, { L("PAPER_WITH"), L("80") }, { L("STATIC_CONTENT"), false },
        { L("CONTENT_HEIGHT"), 32 }, { L("SPEC_FIELD1"), L("-1") }, { L("CUSTOM_DESIGN"), QString() } };
}

QCoro::Task<bool> YaziciTasarimiEkleGuncellePageState::yaziciTasarimiEkleGuncelle()
{
    // The editor can be destroyed while the request runs; the pointer is null then, which the last
    // line turns into the result.
    QPointer<YaziciTasarimiEkleGuncellePageState> ben(this);
    // The map is passed by value, so typing during the request does not change what is sent.
    const IslemSonucu cevap = co_await m_back.yaziciTasarimiEkleGuncelle(m_kayit);
    if (cevap.kod() != 1) {
        // Refused: the editor keeps the design, the list says nothing of success.
        KwDialogs::snackBar(dil("uyari"), dil("islem_hata"), 2000);
        co_return false;
    }
    // Runs even if the editor is gone by now, as the design is already stored; it is static and
    // touches no member.
    YaziciTasarimlariBack::yerelKopyayiYenile();
    // False also when the state was destroyed meanwhile, since no page is left to close.
    co_return bool(ben);
}

QCoro::Task<void> YaziciTasarimiEkleGuncellePageState::tasarimSablonSec()
{
    QPointer<YaziciTasarimiEkleGuncellePageState> ben(this);
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("TasarimSablonSecPage"), QVariantMap(), true);
    // Only a map counts as a chosen template; any other result leaves the design untouched.
    if (ben && sonuc.typeId() == QMetaType::QVariantMap)
        sablonUygula(sonuc.toMap());
}

void YaziciTasarimiEkleGuncellePageState::sablonUygula(const QVariantMap &sablon)
{
    // Each ".html" in the name is taken out, case-sensitively: "Fis.html" becomes "Fis", while
    // "Fis.HTML" stays as it is.
    m_kayit.insert(L("NAME"), metin(sablon.value(L("DOSYA_ADI"))).remove(L(".html")));
    m_kayit.insert(L("CUSTOM_DESIGN"), metin(sablon.value(L("HTML_DESIGN"))));
    // The text fields get their text only as an initial value, so the form must be built anew to
    // show the new name and design.
    Q_EMIT degisti();
}

// " 40 " stores 40; an empty text or "3.5" fails to parse and changes nothing. No degisti is
// emitted, as a redraw would replace the field while the user types in it.
void YaziciTasarimiEkleGuncellePageState::yukseklikDegisti(const QString &deger)
{
    bool tamam = false;
    const qint64 n = deger.trimmed().toLongLong(&tamam);
    if (tamam)
        m_kayit.insert(L("CONTENT_HEIGHT"), n);
}

void YaziciTasarimiEkleGuncellePageState::statikDegisti(bool acik)
{
    m_kayit.insert(L("STATIC_CONTENT"), acik);
    // The height field is active only while the content is static, so the form is drawn again to
    // switch it on or off.
    Q_EMIT degisti();
}

void YaziciTasarimiEkleGuncellePageState::modulDegisti(const QVariant &id)
{
    m_kayit.insert(L("SPEC_FIELD1"), id);
    Q_EMIT degisti();
}

// Rows can carry the switch as a bool, the way this class writes it, or as another type, where
// only the value 1 means on: 1 gives true, 0 and 2 give false.
bool YaziciTasarimiEkleGuncellePageState::statik() const
{
    const QVariant v = m_kayit.value(L("STATIC_CONTENT"));
    return v.typeId() == QMetaType::Bool ? v.toBool() : KavDeger::tamsayi(v) == 1;
}

YaziciTasarimiEkleGuncellePage::YaziciTasarimiEkleGuncellePage(std::optional<QVariantMap> tasarim, QWidget *parent)
    : QWidget(parent)
    , m_durum(new YaziciTasarimiEkleGuncellePageState(std::move(tasarim), this))
{
    setObjectName(L("yaziciTasarimiEkleGuncellePage"));
    // The state opens the template gallery over this widget, so it is set before any button can be
    // pressed.
    m_durum->baglam = this;
    auto *cerceve = new KwListeCercevesi(this, dil("tasarim_ekle_guncelle"));
    QPointer<YaziciTasarimiEkleGuncellePageState> s(m_durum);
    QToolButton *sablon = cerceve->baslikCubugu()->ikonAksiyonu(KwIkon::glifKodu(L("code")), L("sablonButonu"));
    connect(sablon, &QToolButton::clicked, this, [s] {
        if (s)
            s->tasarimSablonSec();
    });
    QToolButton *kaydetDugmesi = cerceve->baslikCubugu()->ikonAksiyonu(KwIkon::onay, L("kaydetButonu"));
    // a second press while the design travels does nothing
    (new KwKaydetEylemi(this))->dugme(kaydetDugmesi, [this] { return kaydet(); });
    auto *icerik = new QWidget;
    m_form = new QVBoxLayout(icerik);
    cerceve->govdeEkle(KwListeCercevesi::kaydirmali(icerik));
    // ciz clears the form, which may hold the very widget whose signal led here. Queued, the
    // redraw waits until that widget's handler has returned.
    connect(m_durum, &YaziciTasarimiEkleGuncellePageState::degisti, this, &YaziciTasarimiEkleGuncellePage::ciz,
        Qt::QueuedConnection);
    // The condition reads the live map each time it is called, so later edits count; until ciz has
    // filled m_okunan it reports nothing unsaved.
    kwKaydedilmemisSor(this, [this] { return m_okunan && !kwAyniDeger(m_durum->kayit(), *m_okunan); });
    ciz();
}

QCoro::Task<void> YaziciTasarimiEkleGuncellePage::kaydet()
{
    QPointer<YaziciTasarimiEkleGuncellePage> ben(this);
    const bool kapat = co_await m_durum->yaziciTasarimiEkleGuncelle();
    // The value true is what the design list waits for: on it the list reports success and loads
    // its rows again.
    if (ben && kapat)
        kwSayfaKapat(ben, true);
}

QWidget *YaziciTasarimiEkleGuncellePage::listTileTextField(
    const QString &label, const QString &text, std::function<void(QString)> onChange, bool active, int satir)
{
    KwInputFieldV2::Ayarlar a;
    a.labeltext = label;
    a.initialValue = text;
    a.enabled = active;
    a.onChanged = std::move(onChange);
    // The count only chooses between one line and many: 12 gives a field of 4 to 12 lines, and 2
    // would give the same.
    if (satir > 1) {
        a.keyboardType = KwKlavye::cokSatir;
        a.minLines = 4;
        a.maxLines = 12;
    }
    return new KwInputFieldV2(a);
}

QWidget *YaziciTasarimiEkleGuncellePage::listTileSelectBox(
    const QString &label, const QVariantList &items, const QVariant &value, std::function<void(QVariant)> onChange)
{
    return new KwSelectBox(label, items, value, L("ID"), L("NAME"), std::move(onChange));
}

QWidget *YaziciTasarimiEkleGuncellePage::listTileSwitch(
    const QString &label, bool value, std::function<void(bool)> onChange)
{
    auto *satir = new QWidget;
    auto *yatay = new QHBoxLayout(satir);
    yatay->addWidget(new QLabel(label), 1);
    auto *anahtar = new QCheckBox;
    anahtar->setObjectName(L("anahtar"));
    // Set before toggled is connected. Otherwise drawing a switch that is on would call onChange,
    // which asks for a redraw, which would draw the switch again without end.
    anahtar->setChecked(value);
    connect(anahtar, &QCheckBox::toggled, satir, std::move(onChange));
    yatay->addWidget(anahtar);
    return satir;
}

void YaziciTasarimiEkleGuncellePage::ciz()
{
    // Copied on the first draw only. Taken at each redraw, the copy would absorb the edits and
    // leaving would no longer ask.
    if (!m_okunan)
        m_okunan = m_durum->kayit();
    KwListeCercevesi::temizle(m_form);
    QPointer<YaziciTasarimiEkleGuncellePageState> s(m_durum);
    const QVariantMap &k = m_durum->kayit();
    // Makes one callback per key: the one for NAME stores the typed text under NAME. It goes
    // through alanDegisti, which emits nothing, so typing does not redraw the form.
    auto metinDegisti = [s](const QString &anahtar) {
        return [s, anahtar](QString t) {
            if (s)
                s->alanDegisti(anahtar, t);
        };
    };
    auto ekle = [this](QWidget *w, const QString &ad) {
        w->setObjectName(ad);
        m_form->addWidget(w);
    };
    ekle(listTileTextField(dil("tasarim_tanimi"), metin(k.value(L("NAME"))), metinDegisti(L("NAME"))), L("NAME"));
    ekle(listTileSelectBox(dil("belge_modül"), Static::staticListe().value(L("BELGE_MODUL_TURLERI")),
             k.value(L("SPEC_FIELD1")),
             [s](QVariant id) {
                 if (s)
                     s->modulDegisti(id);
             }),
        L("SPEC_FIELD1"));
    ekle(listTileTextField(dil("kagit_genislik"), metin(k.value(L("PAPER_WITH"))), metinDegisti(L("PAPER_WITH"))),
        L("PAPER_WITH"));
    ekle(listTileSwitch(dil("statik_icerik"), m_durum->statik(),
             [s](bool acik) {
                 if (s)
                     s->statikDegisti(acik);
             }),
        L("STATIC_CONTENT"));
    // Switching static content off only disables this field; the height stays in the map and is
    // still sent on saving.
    ekle(listTileTextField(
             dil("icerik_yukseklik"), QString::number(KavDeger::tamsayi(k.value(L("CONTENT_HEIGHT")))),
             [s](QString t) {
                 if (s)
                     s->yukseklikDegisti(t);
             },
             m_durum->statik()),
        L("CONTENT_HEIGHT"));
    ekle(listTileTextField(
             dil("tasarim"), metin(k.value(L("CUSTOM_DESIGN"))), metinDegisti(L("CUSTOM_DESIGN")), true, 12),
        L("CUSTOM_DESIGN"));
    m_form->addStretch(1);
}

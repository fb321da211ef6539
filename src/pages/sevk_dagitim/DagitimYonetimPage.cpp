/*
 * Holds one record under edit, posts its save or delete, and draws the frame around its form. The
 * fields write each change straight into m_kayit through alanYaz, while degisti makes ciz rebuild
 * the form from that same record. A button press runs through kaydet or silmek to the state's
 * coroutine, and the page closes when that returns true. Save and delete share m_calisiyor, so
 * neither can start while the other waits for its answer. A deriving page has to call ciz itself
 * for the first drawing.
 */
#include "DagitimYonetimPage.h"

#include "KavDeger.h"
#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwInputFieldV2.h"
#include "KwKaydedilmemis.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "KwTema.h"
#include "Ortak.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

// m_okunan copies the member and not the parameter, which has been moved from by then. This relies
// on m_kayit being declared before m_okunan.
DagitimYonetimState::DagitimYonetimState(Ayarlar a, QVariantMap kayit, QString baslik, QObject *parent)
    : QObject(parent)
    , m_a(std::move(a))
    , m_kayit(std::move(kayit))
    , m_okunan(m_kayit)
    , m_baslik(std::move(baslik))
{
}

void DagitimYonetimState::alanYaz(const QString &anahtar, const QVariant &deger)
{
    // No degisti here: a redraw on each keystroke would replace the very field being typed in.
    m_kayit.insert(anahtar, deger);
}

QCoro::Task<bool> DagitimYonetimState::ekleGuncelle(QWidget *context)
{
    // a second press while the first save is on its way sends nothing more
    if (m_calisiyor || !hazir())
        co_return false;
    m_calisiyor = true;
    QPointer<DagitimYonetimState> ben(this);
    // Has to run before the form is built, because the JSON is a snapshot of m_kayit; a change
    // made later would not be sent.
    kayitOncesi();
    const KavHttp::Form form { { m_a.kayitAlani, DagitimBack::jsonMetni(m_kayit) } };
    const IslemSonucu cevap = co_await m_back.gonder(m_a.kayitYolu, form);
    // The page owns this state, so closing the page during the request destroys both, and no
    // member may be touched after that.
    if (!ben)
        co_return false;
    // Cleared before the answer is examined, so a refusal leaves the editor ready for another try.
    m_calisiyor = false;
    if (!cevap.basarili()) {
        co_await DagitimBack::hataGoster(context, cevap);
        co_return false;
    }
    co_await DagitimBack::basariGoster(context, m_a.kayitUyariIle);
    co_return true;
}

QCoro::Task<bool> DagitimYonetimState::sil(QWidget *context)
{
    if (m_calisiyor || !hazir())
        co_return false;
    m_calisiyor = true;
    QPointer<DagitimYonetimState> ben(this);
    // Only the key is sent, so kayitOncesi is not needed here. With anahtar "ID", the record's ID
    // goes out as id.
    const KavHttp::Form form { { QStringLiteral("id"), DagitimBack::anahtarMetni(m_kayit, m_a.anahtar) } };
    const IslemSonucu cevap = co_await m_back.gonder(m_a.silYolu, form);
    if (!ben)
        co_return false;
    m_calisiyor = false;
    if (!cevap.basarili()) {
        co_await DagitimBack::hataGoster(context, cevap);
        co_return false;
    }
    co_await DagitimBack::basariGoster(context, m_a.silUyariIle);
    co_return true;
}

DagitimYonetimPage::DagitimYonetimPage(DagitimYonetimState *state, bool silinebilir, QWidget *parent)
    : QWidget(parent)
    , m_yonetim(state)
{
    // The state arrives without a parent; from here it lives and dies with the page, which also
    // turns the guarded pointers to it null.
    m_yonetim->setParent(this);
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    m_bar = new KwAppBar(this, m_yonetim->baslik(), KwAppBar::Gorunum::Sade);
    kolon->addWidget(m_bar);
    auto *form = new QWidget;
    m_form = new QVBoxLayout(form);
    m_form->setContentsMargins(12, 12, 12, 12);
    // The stretch of 1 gives the form all spare height, and the bar and buttons stay outside the
    // scrolling part.
    kolon->addWidget(KwListeCercevesi::kaydirmali(form), 1);
    auto *alt = new QHBoxLayout;
    alt->setContentsMargins(12, 6, 12, 12);
    // For a new record m_sil stays null, so users of silButonu() must check it.
    if (silinebilir) {
        m_sil = KwListeCercevesi::ikonButonu(QStringLiteral("silButonu"), KwIkon::sil, KwTema::kirmizi(),
            Static::getLangData(QStringLiteral("Sil")));
        connect(m_sil, &QToolButton::clicked, this, [this] { silmek(); });
        alt->addWidget(m_sil);
    }
    // without the delete button the space keeps the check on the right
    alt->addStretch(1);
    m_kaydet = KwListeCercevesi::ikonButonu(QStringLiteral("kaydetButonu"), KwIkon::onay, KwTema::renk(),
        Static::getLangData(QStringLiteral("Kaydet")));
    connect(m_kaydet, &QToolButton::clicked, this, [this] { kaydet(); });
    alt->addWidget(m_kaydet);
    kolon->addLayout(alt);
    // leaving with what was typed and not sent asks first; a done save or delete just closes
    QPointer<DagitimYonetimState> s(m_yonetim);
    kwKaydedilmemisSor(this, [s] { return s && s->kaydedilmemisVar(); });
    // Queued: a choice redraws the form after the control that made it has returned.
    connect(m_yonetim, &DagitimYonetimState::degisti, this, &DagitimYonetimPage::ciz, Qt::QueuedConnection);
}

QCoro::Task<void> DagitimYonetimPage::kaydet()
{
    QPointer<DagitimYonetimPage> ben(this);
    const bool tamam = co_await m_yonetim->ekleGuncelle(this);
    // A refused or ignored save gives false and leaves the page open with the edits. ben is tested
    // first because the page may have gone during the wait.
    if (ben && tamam)
        kwSayfaKapat(this, m_yonetim->kayit());
}

QCoro::Task<void> DagitimYonetimPage::silmek()
{
    QPointer<DagitimYonetimPage> ben(this);
    const bool tamam = co_await m_yonetim->sil(this);
    if (ben && tamam)
        kwSayfaKapat(this, m_yonetim->kayit());
}

void DagitimYonetimPage::ciz()
{
    m_bar->setBaslik(m_yonetim->baslik());
    // Clearing loses no input, since the fields have already written it to m_kayit and the new
    // ones start from there.
    KwListeCercevesi::temizle(m_form);
    formuCiz(m_form);
    // Takes up the space below the last field, so the fields stay together at the top.
    m_form->addStretch(1);
}

QWidget *DagitimYonetimPage::metinAlani(QVBoxLayout *form, const QString &anahtar, const QString &etiket)
{
    KwInputFieldV2::Ayarlar a;
    const QVariant v = m_yonetim->kayit().value(anahtar);
    a.initialValue = KavDeger::bos(v) ? QString() : v.toString();
    a.labeltext = Static::getLangData(etiket);
    a.formDesign = true;
    QPointer<DagitimYonetimState> s(m_yonetim);
    a.onChanged = [s, anahtar](const QString &t) {
        if (s)
            s->alanYaz(anahtar, t);
    };
    auto *f = new KwInputFieldV2(a);
    f->setObjectName(anahtar);
    form->addWidget(f);
    return f;
}

QWidget *DagitimYonetimPage::sayiAlani(QVBoxLayout *form, const QString &anahtar, const QString &etiket)
{
    KwSayiAlani::Ayarlar a;
    // A value that does not read as a number is shown as 0, but this line does not write that 0
    // into the record.
    a.deger = Ortak::sayiGirdisi(m_yonetim->kayit().value(anahtar)).value_or(0);
    a.etiket = Static::getLangData(etiket);
    QPointer<DagitimYonetimState> s(m_yonetim);
    // This is the field's callback, not the state's signal of the same name; it stores the number
    // as a double and causes no redraw.
    a.degisti = [s, anahtar](double d) {
        if (s)
            s->alanYaz(anahtar, d);
    };
    auto *f = new KwSayiAlani(a);
    f->setObjectName(anahtar);
    form->addWidget(f);
    return f;
}

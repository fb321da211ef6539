/*
 * Builds widgets, hands back the pointers the caller has to fill or update later, and keeps no
 * state of its own between calls. The error place is used in two steps: hataYeriEkle makes it
 * once, then yuklemeHatasiGoster empties and refills it after each load. The date fields write
 * straight into the caller's variables, and ilkGosterimde leaves a small event filter on the page
 * until its first show.
 */
#include "KwListeParcalari.h"

#include "KwDateTime.h"
#include "KwListeCercevesi.h"
#include "Static.h"

#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Lives on the page until its first show.
class IlkGosterim : public QObject
{
public:
    IlkGosterim(QWidget *sayfa, std::function<void()> f)
        : QObject(sayfa)
        , m_f(std::move(f))
    {
        sayfa->installEventFilter(this);
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The callable moves to a local and the member is emptied before it runs, so a second
        // show, even one that f itself causes, finds nothing to run. The deletion waits for the
        // event loop because a method of this object is still running.
        if (o == parent() && e->type() == QEvent::Show && m_f) {
            const std::function<void()> f = std::move(m_f);
            m_f = nullptr;
            o->removeEventFilter(this);
            deleteLater();
            f();
        }
        return false;
    }

private:
    std::function<void()> m_f;
};

} // namespace

namespace KwListeParcalari {

QWidget *hataYeriEkle(KwListeCercevesi *cerceve)
{
    auto *yer = new QWidget;
    yer->setObjectName(QStringLiteral("hataYeri"));
    auto *l = new QVBoxLayout(yer);
    l->setContentsMargins(0, 0, 0, 0);
    // hidden while empty: no gap over the body
    yer->setVisible(false);
    cerceve->kolon()->addWidget(yer);
    return yer;
}

void yuklemeHatasiGoster(QWidget *hataYeri, bool hata, std::function<void()> tekrar, const KwListeCercevesi::YuklemeHatasi &h)
{
    if (!hataYeri)
        return;
    // The cast holds only for a place made by hataYeriEkle, which gives it a QVBoxLayout.
    auto *l = static_cast<QVBoxLayout *>(hataYeri->layout());
    // hidden while it is refilled: a bar added to a shown place would only show later
    hataYeri->setVisible(false);
    KwListeCercevesi::temizle(l);
    if (hata)
        KwListeCercevesi::yuklemeHatasiEkle(l, std::move(tekrar), h);
    hataYeri->setVisible(hata);
}

PanelliGovde panelliGovdeEkle(KwListeCercevesi *cerceve, const QString &panelAdi, int genislik)
{
    auto *govde = new QWidget;
    auto *gl = new QHBoxLayout(govde);
    gl->setContentsMargins(0, 0, 0, 0);
    PanelliGovde g;
    g.panel = new QWidget;
    g.panel->setObjectName(panelAdi);
    g.panel->setFixedWidth(genislik);
    g.panelKolonu = new QVBoxLayout(g.panel);
    g.panelKolonu->setContentsMargins(0, 0, 0, 0);
    gl->addWidget(g.panel);
    auto *is = new QWidget;
    g.isKolonu = new QVBoxLayout(is);
    g.isKolonu->setContentsMargins(0, 0, 0, 0);
    // The stretch gives the work column the width the fixed panel leaves, and the full width while
    // the panel is hidden.
    gl->addWidget(is, 1);
    cerceve->govdeEkle(govde);
    return g;
}

QHBoxLayout *seritEkle(QVBoxLayout *kolon)
{
    auto *serit = new QWidget;
    // With no selector, the sheet also reaches the widgets the caller adds to the row.
    serit->setStyleSheet(QStringLiteral("background:#EEEEEE"));
    auto *satir = new QHBoxLayout(serit);
    kolon->addWidget(serit);
    return satir;
}

QString yerelPara(const QString &tutar)
{
    const QVariant simge = Static::yerelParaBirimiDovizObje().value(QStringLiteral("DovizSimge"));
    // A sign made of spaces counts as missing: " $ " with "12,50" gives "$ 12,50", while "  "
    // gives "₺ 12,50".
    const QString s = simge.isNull() ? QString() : simge.toString().trimmed();
    return (s.isEmpty() ? QStringLiteral("₺") : s) + QLatin1Char(' ') + tutar;
}

QLabel *etiket(const QString &metin, const QColor &renk, int boy, bool kalin)
{
    auto *l = new QLabel(metin);
    // QLabel's default format detects rich text, so data holding tags would be drawn as markup.
    l->setTextFormat(Qt::PlainText);
    if (renk.isValid()) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, renk);
        l->setPalette(p);
    }
    if (boy > 0 || kalin) {
        QFont f = l->font();
        if (boy > 0)
            f.setPointSize(boy);
        f.setBold(kalin);
        l->setFont(f);
    }
    return l;
}

void tarihAraligiEkle(QVBoxLayout *alanlar, QDateTime *ilk, QDateTime *son, bool geceYarisi)
{
    for (QDateTime *hedef : { ilk, son }) {
        KwDateTime::Ayarlar a;
        a.value = hedef->date();
        a.title = etiket(Static::getLangData(hedef == ilk ? QStringLiteral("Tarih1") : QStringLiteral("Tarih2")));
        // The field writes through the raw pointer, so both QDateTime objects must outlive it.
        // With 14:30 held, a newly chosen day keeps 14:30, or gets 00:00 with geceYarisi. A value
        // that is not a valid QDate leaves the old one in place.
        a.onChanged = [hedef, geceYarisi](const QVariant &v) {
            if (v.typeId() == QMetaType::QDate && v.toDate().isValid())
                *hedef = QDateTime(v.toDate(), geceYarisi ? QTime(0, 0) : hedef->time());
        };
        alanlar->addWidget(new KwDateTime(a));
    }
}

void ilkGosterimde(QWidget *sayfa, std::function<void()> f)
{
    // The page owns the filter as its parent, so one that is never shown still frees it.
    new IlkGosterim(sayfa, std::move(f));
}

} // namespace KwListeParcalari

#include "KwNavigator.h"

#include "KwRotaSonucu.h"

#include "KwDialogs.h"
#include "Static.h"
#include "Yetki.h"

#include "KwSinyal.h"
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcut>
#include <QStackedWidget>

namespace {

bool acikKatmaniKapat(QWidget *sayfa);

// Holds a page's back rule; a child of the page, so it goes with it.
class KwGeriIslevi : public QObject
{
public:
    KwGeriIslevi(QWidget *sayfa, KwGeriKurali kural)
        : QObject(sayfa)
        , m_kural(std::move(kural))
    {
        setObjectName(QStringLiteral("kwGeriKurali"));
        sayfa->installEventFilter(this);
    }
    // The rule's task; the rule itself may close the page and so this holder.
    QCoro::Task<void> calistir() const
    {
        KwGeriKurali kural = m_kural;
        if (kural)
            co_await kural();
    }

protected:
    // In a dialog the navigator's keys do not reach the page; the dialog would reject.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress && o == parent()) {
            auto *k = static_cast<QKeyEvent *>(e);
            const bool geriTusu = k->key() == Qt::Key_Escape
                || (k->key() == Qt::Key_Left && k->modifiers() == Qt::AltModifier);
            if (geriTusu && qobject_cast<QDialog *>(static_cast<QWidget *>(o)->window())) {
                if (!acikKatmaniKapat(static_cast<QWidget *>(o)))
                    calistir();
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    KwGeriKurali m_kural;
};

KwGeriIslevi *geriIslevi(QWidget *sayfa)
{
    if (!sayfa)
        return nullptr;
    for (QObject *c : sayfa->children())
        if (auto *g = dynamic_cast<KwGeriIslevi *>(c))
            return g;
    return nullptr;
}

// Closes the first open back layer inside the page; false when none is open.
bool acikKatmaniKapat(QWidget *sayfa)
{
    if (!sayfa)
        return false;
    const auto katmanlar = sayfa->findChildren<QWidget *>();
    for (QWidget *k : katmanlar) {
        if (k->property("kwGeriKatmani").toBool() && k->isVisibleTo(sayfa)) {
            k->hide();
            return true;
        }
    }
    return false;
}

} // namespace

void kwGeriKatmaniKur(QWidget *katman)
{
    katman->setProperty("kwGeriKatmani", true);
}

void kwGeriKuraliKurBekleyen(QWidget *sayfa, KwGeriKurali kural)
{
    if (KwGeriIslevi *eski = geriIslevi(sayfa))
        delete eski;
    new KwGeriIslevi(sayfa, std::move(kural));
}

KwNavigator *&navigatorKey()
{
    static KwNavigator *kok = nullptr;
    return kok;
}

KwNavigator::KwNavigator(QStackedWidget *yigin, QObject *parent)
    : QObject(parent)
    , m_yigin(yigin)
{
    if (!yigin)
        return;
    yigin->setProperty("kwNavigator", QVariant::fromValue(static_cast<QObject *>(this)));
    // The keys act wherever the focus is in the stack's window, also outside the pages or
    // nowhere, as after a dialog that opened the page closed; the page's rule decides.
    for (const QKeySequence &tus : { QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_Left) }) {
        auto *k = new QShortcut(tus, yigin);
        k->setContext(Qt::WindowShortcut);
        connect(k, &QShortcut::activated, this, [this] { geri(); });
    }
    // The mouse's back button reaches whatever widget is under the pointer first.
    qApp->installEventFilter(this);
}

bool KwNavigator::eventFilter(QObject *nesne, QEvent *olay)
{
    // An open popup (a box's list, a menu) takes a back key as its own: it closes itself and
    // the page with what it holds stays. A box's list shuts while the key is still being
    // matched, so the window's back key would run next unless the popup claims the key here.
    if (olay->type() == QEvent::ShortcutOverride && QApplication::activePopupWidget()) {
        auto *k = static_cast<QKeyEvent *>(olay);
        if (k->key() == Qt::Key_Escape || (k->key() == Qt::Key_Left && k->modifiers() == Qt::AltModifier)) {
            k->accept();
            return false;
        }
    }
    if (olay->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(olay)->button() == Qt::BackButton) {
        auto *w = qobject_cast<QWidget *>(nesne);
        if (w && m_yigin && (w == m_yigin || m_yigin->isAncestorOf(w)) && !QApplication::activeModalWidget()) {
            geri();
            return true;
        }
    }
    return QObject::eventFilter(nesne, olay);
}

KwNavigator::~KwNavigator()
{
    if (navigatorKey() == this)
        navigatorKey() = nullptr;
    // Awaiting callers must not hang when the window goes away.
    const auto rotalar = m_rotalar;
    m_rotalar.clear();
    for (const auto &r : rotalar)
        if (r.sonuc)
            r.sonuc->bitir(QVariant());
}

KwNavigator *KwNavigator::of(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (auto *n = qobject_cast<KwNavigator *>(p->property("kwNavigator").value<QObject *>()))
            return n;
    }
    return navigatorKey();
}

QString KwNavigator::yetkisizMesaji()
{
    return Static::getLangData(QStringLiteral("Bu işlemi yapmaya yetkiniz yoktur. Ekran kapatılacaktır."));
}

bool KwNavigator::acilabilir(const QString &ad)
{
    // The sign-in page is where a reset or a sign-out lands: it is never closed to anyone.
    if (ad == QLatin1String("/girisPage") || ad == QLatin1String("girisPage"))
        return true;
    if (!Yetki::sayfaKapali(ad))
        return true;
    // Not awaited: the opening is refused at once.
    KwDialogs().showAlert(KwDialogs::dContext(), Static::getLangData(QStringLiteral("Uyarı")), yetkisizMesaji(), false);
    return false;
}

void KwNavigator::rotaEkle(const QString &ad, SayfaYapici yapici)
{
    m_yapicilar.insert(ad, std::move(yapici));
}

bool KwNavigator::rotaVar(const QString &ad) const
{
    return m_yapicilar.contains(ad);
}

KwRotaSonucu *KwNavigator::ekle(QWidget *sayfa, const QString &ad)
{
    auto *s = new KwRotaSonucu(this);
    m_rotalar.append({ sayfa, ad, s });
    if (m_yigin) {
        m_yigin->addWidget(sayfa);
        m_yigin->setCurrentWidget(sayfa);
    }
    Q_EMIT degisti();
    return s;
}

void KwNavigator::kaldir(int index, const QVariant &sonuc)
{
    const Rota r = m_rotalar.takeAt(index);
    if (r.sayfa) {
        if (m_yigin)
            m_yigin->removeWidget(r.sayfa);
        r.sayfa->hide();
        r.sayfa->deleteLater();
    }
    if (m_yigin && !m_rotalar.isEmpty() && m_rotalar.last().sayfa)
        m_yigin->setCurrentWidget(m_rotalar.last().sayfa);
    Q_EMIT degisti();
    if (r.sonuc) {
        r.sonuc->bitir(sonuc);
        r.sonuc->deleteLater();
    }
}

QCoro::Task<QVariant> KwNavigator::push(QWidget *sayfa, QString ad)
{
    if (!acilabilir(ad)) {
        delete sayfa;
        co_return QVariant();
    }
    QPointer<KwRotaSonucu> s = ekle(sayfa, ad);
    const QVariant sonuc = (co_await KwSinyal::bekle(s.data(), &KwRotaSonucu::bitti)).value_or(QVariant());
    co_return sonuc;
}

QCoro::Task<QVariant> KwNavigator::pushNamed(QString ad, QVariant arguman)
{
    const auto yapici = m_yapicilar.value(ad);
    if (!yapici)
        co_return QVariant();
    if (!acilabilir(ad))
        co_return QVariant();
    co_return co_await push(yapici(arguman), ad);
}

QCoro::Task<QVariant> KwNavigator::pushReplacement(QWidget *sayfa, QString ad, QVariant eskiSonuc)
{
    if (!acilabilir(ad)) {
        delete sayfa;
        co_return QVariant();
    }
    QPointer<KwRotaSonucu> s = ekle(sayfa, ad);
    if (m_rotalar.size() > 1)
        kaldir(int(m_rotalar.size()) - 2, eskiSonuc);
    const QVariant sonuc = (co_await KwSinyal::bekle(s.data(), &KwRotaSonucu::bitti)).value_or(QVariant());
    co_return sonuc;
}

QCoro::Task<QVariant> KwNavigator::pushAndRemoveUntil(QWidget *sayfa, QString ad, QString kalacak)
{
    if (!acilabilir(ad)) {
        delete sayfa;
        co_return QVariant();
    }
    QPointer<KwRotaSonucu> s = ekle(sayfa, ad);
    while (m_rotalar.size() > 1) {
        const int alt = int(m_rotalar.size()) - 2;
        if (!kalacak.isEmpty() && m_rotalar.at(alt).ad == kalacak)
            break;
        kaldir(alt, QVariant());
    }
    const QVariant sonuc = (co_await KwSinyal::bekle(s.data(), &KwRotaSonucu::bitti)).value_or(QVariant());
    co_return sonuc;
}

bool KwNavigator::pop(const QVariant &sonuc)
{
    if (m_rotalar.isEmpty())
        return false;
    kaldir(int(m_rotalar.size()) - 1, sonuc);
    return true;
}

QCoro::Task<void> KwNavigator::geri()
{
    if (m_geriSuruyor || m_rotalar.isEmpty())
        co_return;
    QPointer<KwNavigator> self(this);
    QPointer<QWidget> ust = m_rotalar.last().sayfa;
    if (acikKatmaniKapat(ust))
        co_return;
    if (KwGeriIslevi *g = geriIslevi(ust)) {
        m_geriSuruyor = true;
        co_await g->calistir();
        if (self)
            m_geriSuruyor = false;
        co_return;
    }
    if (m_rotalar.size() > 1)
        pop();
}

void KwNavigator::popUntil(const QString &ad)
{
    while (!m_rotalar.isEmpty() && m_rotalar.last().ad != ad)
        pop();
}

bool KwNavigator::sayfayiKapat(QWidget *sayfa, const QVariant &sonuc)
{
    for (int i = int(m_rotalar.size()) - 1; i >= 0; --i) {
        if (m_rotalar.at(i).sayfa == sayfa) {
            kaldir(i, sonuc);
            return true;
        }
    }
    return false;
}

QWidget *KwNavigator::ustSayfa() const
{
    return m_rotalar.isEmpty() ? nullptr : m_rotalar.last().sayfa.data();
}

QStringList KwNavigator::rotaAdlari() const
{
    QStringList adlar;
    for (const auto &r : m_rotalar)
        adlar << r.ad;
    return adlar;
}

QWidget *KwNavigator::baglam() const
{
    return m_yigin ? m_yigin->window() : nullptr;
}

bool kwSayfaKapat(QWidget *sayfa, const QVariant &sonuc)
{
    for (QWidget *p = sayfa; p; p = p->parentWidget()) {
        if (auto *d = qobject_cast<QDialog *>(p)) {
            d->setProperty("kwSonuc", sonuc);
            d->accept();
            return true;
        }
        if (p->isWindow())
            break;
    }
    if (auto *n = KwNavigator::of(sayfa))
        return n->sayfayiKapat(sayfa, sonuc);
    return false;
}

QCoro::Task<void> kwGeri(QWidget *w)
{
    QWidget *sayfa = nullptr;
    QDialog *dialog = nullptr;
    KwNavigator *nav = KwNavigator::of(w);
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (!sayfa && geriIslevi(p))
            sayfa = p;
        if (auto *d = qobject_cast<QDialog *>(p)) {
            dialog = d;
            break;
        }
        if (nav && !dialog && nav->ustSayfa() == p) {
            // The route's page: the navigator applies its rule.
            co_await nav->geri();
            co_return;
        }
        if (p->isWindow())
            break;
    }
    if (acikKatmaniKapat(sayfa ? sayfa : dialog))
        co_return;
    if (KwGeriIslevi *g = geriIslevi(sayfa)) {
        co_await g->calistir();
        co_return;
    }
    if (dialog)
        dialog->reject();
}

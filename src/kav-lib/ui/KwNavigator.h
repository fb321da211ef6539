#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <type_traits>
#include <qcoro/qcorotask.h>

class QStackedWidget;
class QWidget;
class KwRotaSonucu;

// The window's page stack. Each pushed page is a route, optionally named; the task that
// push returns completes with the page's result when the route leaves the stack.
class KwNavigator : public QObject
{
    Q_OBJECT
public:
    using SayfaYapici = std::function<QWidget *(const QVariant &arguman)>;

    explicit KwNavigator(QStackedWidget *yigin, QObject *parent = nullptr);
    ~KwNavigator() override;

    // The navigator whose stack holds the widget; the root navigator when none does.
    static KwNavigator *of(QWidget *w);
    // Whether the page of this route or class may open for the signed-in user: not when his
    // page records name it without access. Then the refusal is shown, once for the opening.
    static bool acilabilir(const QString &ad);
    static QString yetkisizMesaji();

    void rotaEkle(const QString &ad, SayfaYapici yapici);
    bool rotaVar(const QString &ad) const;

    QCoro::Task<QVariant> push(QWidget *sayfa, QString ad = {});
    QCoro::Task<QVariant> pushNamed(QString ad, QVariant arguman = {});
    // The top route leaves with eskiSonuc and the new page takes its place.
    QCoro::Task<QVariant> pushReplacement(QWidget *sayfa, QString ad = {}, QVariant eskiSonuc = {});
    // Routes leave from the top until the route named kalacak is on top (all of them when
    // it is empty), then the page is pushed.
    QCoro::Task<QVariant> pushAndRemoveUntil(QWidget *sayfa, QString ad, QString kalacak);

    bool pop(const QVariant &sonuc = {});
    // The user's back action on the top page: its own rule when it has one, else a pop.
    // The last page never leaves this way unless its rule says so.
    QCoro::Task<void> geri();
    void popUntil(const QString &ad);
    // Removes the route of this page wherever it sits; false when the page has no route here.
    bool sayfayiKapat(QWidget *sayfa, const QVariant &sonuc = {});

    int derinlik() const { return int(m_rotalar.size()); }
    QWidget *ustSayfa() const;
    QStringList rotaAdlari() const;
    // The widget that dialogs opened from this navigator belong to.
    QWidget *baglam() const;

Q_SIGNALS:
    void degisti();

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    struct Rota
    {
        QPointer<QWidget> sayfa;
        QString ad;
        QPointer<KwRotaSonucu> sonuc;
    };
    KwRotaSonucu *ekle(QWidget *sayfa, const QString &ad);
    void kaldir(int index, const QVariant &sonuc);

    QPointer<QStackedWidget> m_yigin;
    QList<Rota> m_rotalar;
    QHash<QString, SayfaYapici> m_yapicilar;
    bool m_geriSuruyor = false;
};

// The application's root navigator, set when the main window is built; null before.
KwNavigator *&navigatorKey();

// Closes whatever shows this page, a modal dialog or a navigator route, with the result;
// false when neither shows it.
bool kwSayfaKapat(QWidget *sayfa, const QVariant &sonuc = {});

// The back action from a widget inside a page (the title bar's arrow): the page's own rule
// when it has one; otherwise its dialog is dismissed or its route pops.
QCoro::Task<void> kwGeri(QWidget *w);

// The one way a page hands its own back rule (a question, a refusal) to the navigator: the
// arrow, Escape, Alt+Left and the mouse's back button run it instead of closing the page, in
// a navigator and inside a dialog. The rule closes the page itself or keeps it. It may be a
// plain function or return a QCoro::Task<void>; while an awaited rule runs, further backs
// are ignored. Pages without a rule simply leave.
using KwGeriKurali = std::function<QCoro::Task<void>()>;
void kwGeriKuraliKurBekleyen(QWidget *sayfa, KwGeriKurali kural);
template<typename F>
void kwGeriKuraliKur(QWidget *sayfa, F kural)
{
    if constexpr (std::is_void_v<std::invoke_result_t<F &>>) {
        kwGeriKuraliKurBekleyen(sayfa, [k = std::move(kural)]() mutable -> QCoro::Task<void> {
            k();
            co_return;
        });
    } else {
        kwGeriKuraliKurBekleyen(sayfa, KwGeriKurali(std::move(kural)));
    }
}

// A part of a page (a side drawer) that the back action closes first while it is open; the
// page leaves on the next back.
void kwGeriKatmaniKur(QWidget *katman);

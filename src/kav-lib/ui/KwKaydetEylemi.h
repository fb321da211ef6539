#pragma once

#include <QAbstractButton>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

// A save or scan action that runs one request at a time. While its request travels, the
// action does nothing: the widgets bound to it are disabled (a disabled button takes no
// press, a disabled field no Enter and no scanner input) and a second call is dropped. It
// comes back when the request ends, however it ended; a widget or page gone meanwhile is
// left alone.
class KwKaydetEylemi : public QObject
{
    Q_OBJECT
public:
    using Is = std::function<QCoro::Task<void>()>;

    explicit KwKaydetEylemi(QObject *parent = nullptr);

    // A button or a field that is off while the action is busy.
    void bagla(QWidget *w);
    bool mesgul() const { return m_mesgul; }
    // A save button: bound, and a press runs `is`.
    void dugme(QAbstractButton *b, Is is);

    // Runs `is` unless a run is under way; true when it ran. The function is kept until its
    // task ends, so a lambda's captures live as long as the run.
    QCoro::Task<bool> calistir(Is is);

Q_SIGNALS:
    void mesgulDegisti(bool mesgul);

private:
    void ayarla(bool mesgul);

    bool m_mesgul = false;
    QList<QPointer<QWidget>> m_widgetlar;
    QList<QPointer<QWidget>> m_kapatilanlar; // those this action turned off, to turn back on
    QPointer<QWidget> m_odak;
};

#include "QuizlTestKit.h"
#include <QObject>
class TestQuizlRounds : public QObject { Q_OBJECT };
QTEST_MAIN(TestQuizlRounds)
#include "tst_quizl_rounds.moc"

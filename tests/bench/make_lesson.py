#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Writes a lesson-sized publication for the memory soak (tests/bench/LessonSoak.cpp).

  make_lesson.py OUT_DIR PUBTOOL [PAGES] [TESTS]

OUT_DIR gets a publication as authors make them (pages and main.ini in Windows-1251):
  content/pNNN.htm   PAGES pages (200), each with a 1024x768 JPEG and a 1024x768 PNG of its own,
                     a link to the next page, one to the contents and a help link that opens
                     help.htm with window.open
  content/help.htm   the help page, closed by its own button (window.close())
  content/tstNN.htm  TESTS tests (20) of 20 to 100 questions, their answer files tstNN.ts made by
                     pubtool encrypt
  content/test.htm   the results page, with links to the Flash page and the film page
  content/flash.htm  a Flash movie (tests/fixtures/flash/make_swf.py), a link to the film page
  content/film.htm   a 10-second 640x480 DivX AVI made by ffmpeg (the shell transcodes it)
  content/start.htm  the contents: a link to every page and every test
and beside it lesson.json, what the soak needs to know: the tests' answers and weights.
Pictures and the film are made once: a folder that has them keeps them.
"""
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
MAKE_SWF = os.path.join(HERE, "..", "fixtures", "flash", "make_swf.py")


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(text.replace("\n", "\r\n").encode("cp1251"))


def page(title, body):
    return ("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">"
            f"<title>{title}</title></head>\n<body>\n{body}\n</body></html>\n")


def ffmpeg(*args):
    subprocess.run(["ffmpeg", "-v", "error", "-y", *args], check=True)


def make_pictures(content, pages):
    """One JPEG and one PNG per page, each picture different (testsrc2's frames count on)."""
    if not os.path.exists(os.path.join(content, f"p{pages:03d}.png")):
        ffmpeg("-f", "lavfi", "-i", f"testsrc2=s=1024x768:r=1:d={pages}", "-q:v", "3",
               "-start_number", "1", os.path.join(content, "p%03d.jpg"))
        # Noise makes the PNGs the size of photographs (about 1.5 MB), not of flat drawings.
        ffmpeg("-f", "lavfi", "-i", f"testsrc=s=1024x768:r=1:d={pages},noise=alls=24:allf=t",
               "-start_number", "1", os.path.join(content, "p%03d.png"))


def make_film(content):
    film = os.path.join(content, "FILM.AVI")
    if not os.path.exists(film):
        ffmpeg("-f", "lavfi", "-i", "testsrc2=s=640x480:r=25:d=10", "-f", "lavfi", "-i",
               "sine=f=440:d=10", "-c:v", "mpeg4", "-vtag", "DIVX", "-b:v", "1M", "-c:a", "libmp3lame",
               film)


def questions_of(test, tests):
    return 20 + round(80 * (test - 1) / max(1, tests - 1))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out, pubtool = sys.argv[1], sys.argv[2]
    pages = int(sys.argv[3]) if len(sys.argv) > 3 else 200
    tests = int(sys.argv[4]) if len(sys.argv) > 4 else 20
    content = os.path.join(out, "content")
    os.makedirs(content, exist_ok=True)
    make_pictures(content, pages)
    make_film(content)
    subprocess.run([sys.executable, MAKE_SWF, os.path.join(content, "flash")], check=True)

    write(os.path.join(out, "main.ini"), "[Main]\nTitle=Урок\n[Test]\nTime=30\nProc=60\n")
    write(os.path.join(out, "interface", "index.htm"), (
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">"
        "<title>Урок</title></head>\n<frameset rows=\"*,40\"><frame name=\"m\" src=\"../content/start.htm\">"
        "<frame name=\"nav\" src=\"nav.htm\"></frameset></html>\n"))
    write(os.path.join(out, "interface", "nav.htm"), page(
        "Навигация", "<a id=\"back\" href=\"http://back/\">Назад</a> <a id=\"exit\" href=\"http://exit/\">Выход</a> "
        "<a id=\"toc\" href=\"../content/start.htm\" target=\"m\">Содержание</a>"))

    toc = ["<h1>Содержание</h1>", "<p>"]
    toc += [f"<a id=\"t{t:02d}\" href=\"tst{t:02d}.htm\">Тест&nbsp;{t}</a> " for t in range(1, tests + 1)]
    toc += ["</p>", "<p>"]
    toc += [f"<a id=\"p{n:03d}\" href=\"p{n:03d}.htm\">{n}</a> " for n in range(1, pages + 1)]
    toc.append("</p>")
    write(os.path.join(content, "start.htm"), page("Содержание", "\n".join(toc)))

    for n in range(1, pages + 1):
        following = f"p{n + 1:03d}.htm" if n < pages else "start.htm"
        write(os.path.join(content, f"p{n:03d}.htm"), page(f"Страница {n}", (
            f"<p><a id=\"next\" href=\"{following}\">Далее</a> <a id=\"toc\" href=\"start.htm\">Содержание</a> "
            "<a id=\"help\" href=\"#\" onclick=\"window.open('help.htm', 'help', 'width=500,height=400'); "
            "return false\">Справка</a></p>\n"
            f"<h2>Страница {n}</h2><p>Текст страницы {n}: рисунок и фотография.</p>\n"
            f"<img id=\"jpeg\" src=\"p{n:03d}.jpg\" width=\"600\" height=\"450\"> "
            f"<img id=\"png\" src=\"p{n:03d}.png\" width=\"600\" height=\"450\">")))

    write(os.path.join(content, "help.htm"), page("Справка", (
        "<p>Справка: листайте страницы ссылкой «Далее», тест открывается из содержания.</p>"
        "<button id=\"close\" onclick=\"window.close()\">Закрыть</button>")))
    write(os.path.join(content, "test.htm"), page("Результаты", (
        "<p>Результаты теста</p><p><a id=\"toFlash\" href=\"flash.htm\">Дальше: фильм Flash</a> "
        "<a id=\"toFilm\" href=\"film.htm\">Видео</a></p>")))
    write(os.path.join(content, "flash.htm"), page("Flash", (
        "<p><a id=\"toFilm\" href=\"film.htm\">Дальше: видео</a></p>"
        "<embed src=\"flash/MOVING.SWF\" width=\"640\" height=\"480\">")))
    write(os.path.join(content, "film.htm"), page("Видео", (
        "<p><a id=\"toc\" href=\"start.htm\">Содержание</a></p>"
        "<embed id=\"film\" src=\"FILM.AVI\" width=\"640\" height=\"480\">"
        "<script>var started = -1; document.addEventListener('playing', function () {"
        " if (started < 0) started = 1; }, true);</script>")))

    manifest = {"pages": pages, "tests": []}
    for t in range(1, tests + 1):
        count = questions_of(t, tests)
        answers = [str(1000 + (t * 7919 + k * 104729) % 9000) for k in range(1, count + 1)]
        weights = [1 + k % 3 for k in range(1, count + 1)]
        forms = "\n".join(
            f"<form onsubmit=\"return false\">{k}. Вопрос {k} из теста {t}: "
            f"<input id=\"v{k}\" name=\"val\" value=\"\">"
            f"<input type=\"hidden\" name=\"weight\" value=\"{weights[k - 1]}\">"
            "<input type=\"hidden\" name=\"tipe\" value=\"0\"></form>" for k in range(1, count + 1))
        write(os.path.join(content, f"tst{t:02d}.htm"), page(f"Тест {t}", (
            f"<h2>Тест {t}</h2>\n{forms}\n<p><a id=\"grade\" href=\"http://res/\">Узнать результат</a></p>")))
        subprocess.run([pubtool, "encrypt", "-o", os.path.join(content, f"tst{t:02d}.ts")],
                       input="\r\n".join(answers).encode("cp1251"), check=True)
        manifest["tests"].append({"page": f"tst{t:02d}.htm", "answers": answers, "weights": weights})
    with open(os.path.join(out, "lesson.json"), "w", encoding="utf-8") as out_file:
        json.dump(manifest, out_file)


if __name__ == "__main__":
    main()

// What a benchmark puts in the page before it loads (page.addInitScript): its long tasks, and
// the game's log lines with the page's time of each, so a long task can be set beside what the
// game was doing when it ran.
export const watchLongTasks = () => {
  window.longTasks = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) window.longTasks.push({at: entry.startTime, ms: entry.duration});
  }).observe({type: 'longtask'});
};

export const keepLogTimes = () => {
  window.logTimes = [];
  const log = console.log.bind(console);
  console.log = (...args) => {
    window.logTimes.push({at: performance.now(), text: args.join(' ')});
    log(...args);
  };
};

// A fresh landscape phone (915x412 at 2.625) whose pages are watched as above.
export async function watchedPhone(browser) {
  const context = await browser.newContext({viewport: {width: 915, height: 412}, deviceScaleFactor: 2.625,
                                             hasTouch: true, isMobile: true});
  await context.addInitScript(watchLongTasks);
  await context.addInitScript(keepLogTimes);
  return context;
}

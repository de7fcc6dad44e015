// The core browser tests in WebKitGTK (engine-suite.mjs).
import {coreSuite} from './engine-suite.mjs';

coreSuite('webkit');
